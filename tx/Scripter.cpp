/*
 * Reads a script line by line and turns each command into sprites, sounds, music or waiting time.
 * load opens the file and resets the line count, and each update then reads on to the next
 * command, which run passes to execute and from there to its cmd method. The cmd methods share
 * fields_, whose views point into the line buffer and go stale at the next read, so anything kept
 * longer is copied. Sprites come from objPool and are held by id in objects until they are
 * deleted, replaced or released by close. Every command failure passes through run, which reports
 * it against the script line and throws it on.
 */
#include "tx/Scripter.h"

#include <limits>
#include <string>

#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/ScriptCheck.h"
#include "tx/Utils.h"

namespace tx {

namespace {

constexpr const char* kModule = "tx.Scripter";
constexpr std::int32_t kFastStep = 10;
constexpr std::int32_t kImageLayer = 4;
constexpr std::int32_t kTextLayer = 5;

// Bytes from 0x80 up are never white space: they belong to Shift_JIS characters.
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
    return s;
}

// The number in the message is the place in this source file that raised it; the script's own line
// is added by run through tellFailure.
[[noreturn]] void raiseUnknownCommand(int line) {
    throw Error("unknown command: " + std::string(kModule) + "(" + std::to_string(line) + ")");
}

// cmdNew and cmdText set only the fields they need and rely on reset for the rest.
Obj& takeSprite() {
    Obj* sprite = objPool.acquire();
    TX_ASSERT(kModule, sprite != nullptr);
    sprite->reset();
    return *sprite;
}

}  // namespace

Scripter::~Scripter() {
    if (scriptFile != 0) FileRead_close(scriptFile);
}

// Only spaces are skipped, so a tab before '#' leaves the line a command.
bool Scripter::isComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != line.npos && line[first] == '#';
}

std::int32_t Scripter::readNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && isWhite(field[i])) ++i;
    // One sign at most is taken: "+-5" stops at the second sign and reads as 0.
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // Accumulated toward the sign so that the lowest value needs no special case.
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    // The limits are tested after every digit, so value never gets further than about ten times
    // past int32 and cannot overflow its 64 bits. "9999999999" goes over at its tenth digit and
    // gives 2147483647; "-2147483648" lands exactly on low and is returned as it is; "12ab" gives
    // 12.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        const int digit = field[i] - '0';
        value = negative ? value * 10 - digit : value * 10 + digit;
        if (value < low) return static_cast<std::int32_t>(low);
        if (value > high) return static_cast<std::int32_t>(high);
    }
    return static_cast<std::int32_t>(value);
}

std::string Scripter::scriptPath(std::string_view name) {
    return baseDir + dataDirectory + "\\dat\\" + toCString(name) + ".txt";
}

void Scripter::load(std::string_view name) {
    if (scriptFile != 0) FileRead_close(scriptFile);
    scriptFile = FileRead_open(scriptPath(name).c_str(), 0);
    source_.assign(name).append(".txt");
    lines_.restart();
    catchingUp_ = fromLine > 1;
    trackPending_ = false;
    // source_ is already set here, so the report can name the file. scriptFile stays 0 after the
    // throw, and update then throws too until a load succeeds.
    if (scriptFile == 0) {
        Error failure("cannot read:" + std::string(name));
        failure.setWhere(reportScriptProblem(source_, 1, Severity::error, unreadableScript(scriptPath(name))));
        throw failure;
    }
}

std::int32_t Scripter::update() {
    if (scriptFile == 0) throw Error("cannot read script");
    // Holding space shortens a pause: a sleepCount of 25 goes to 15, 5 and -5, three updates
    // instead of 25. Ending below zero does no harm, as only a count above zero waits.
    const std::int32_t step = input->keySpace().down ? kFastStep : 1;
    if (sleepCount > 0) {
        sleepCount -= step;
        return 1;
    }
    for (;;) {
        if (FileRead_eof(scriptFile) != 0) {
            if (catchingUp_) {
                reportScriptProblem(source_, lines_.line(), Severity::warning,
                                    "the script ends before line " + std::to_string(fromLine) +
                                        ", where it was to start playing");
                startPlaying();
            }
            return 0;
        }
        const int length = FileRead_gets(line_.data(), static_cast<int>(line_.size()), scriptFile);
        const std::int64_t read = FileRead_tell(scriptFile);
        lines_.advance(length, read, FileRead_eof(scriptFile) != 0);
        // Checked before blank lines and comments are skipped, so that they count towards the
        // limit as well.
        if (const std::string error = lengthError(read); !error.empty()) {
            reportScriptProblem(source_, lines_.line(), Severity::error, error);
            throw Error("script too long:" + source_);
        }
        // Blank lines and failed reads go back to the end-of-file test and, like comments, use up
        // no update. A negative length must not reach the cast below, where it would become a huge
        // size.
        if (length <= 0) continue;
        const std::string_view line(line_.data(), static_cast<std::size_t>(length));
        if (isComment(line)) continue;
        if (beforeStart()) {
            // At once: the whole catch-up costs no frame.
            run(line);
            // A sleep among the skipped lines has just set this; left alone, it would hold up the
            // next update.
            sleepCount = 0;
            continue;
        }
        if (catchingUp_) startPlaying();
        run(line);
        return 1;
    }
}

void Scripter::startPlaying() {
    catchingUp_ = false;
    if (!trackPending_) return;
    trackPending_ = false;
    playTrack(pendingTrack_, pendingLoop_, pendingLine_);
}

void Scripter::playTrack(std::string_view name, std::int32_t loop, std::int32_t line) {
    cache->playMusic(name, loop);
    if (!name.empty() && cache->musicHandle() == -1 && !source_.empty())
        reportScriptProblem(source_, line, Severity::warning,
                            "music: the track " + shownFile(ScriptFile::music, name) + " cannot be played" +
                                fileHint(ScriptFile::music, name));
}

void Scripter::run(std::string_view line) {
    if (trace) errorText(source_ + ":" + std::to_string(lines_.line()) + ": " + std::string(trimmed(line)));
    try {
        execute(line);
    } catch (Error& e) {
        // The failure report shows the author's line under its own message.
        e.setWhere(tellFailure(line, e));
        // A bare throw passes on the same object, so the place just set in it reaches the caller.
        throw;
    } catch (const std::exception& e) {
        tellFailure(line, e);
        throw;
    }
}

std::string Scripter::tellFailure(std::string_view line, const std::exception& failure) const {
    // The fields are still those of this line.
    std::string what = lineError(line, fields_);
    // With no finding from lineError, the exception's own message is used, after the command word
    // when there is one.
    if (what.empty()) what = (fields_.empty() ? std::string() : std::string(fields_[0]) + ": ") + failure.what();
    return reportScriptProblem(source_, lines_.line(), Severity::error, what);
}

void Scripter::warn(const std::string& what) const {
    if (!source_.empty()) reportScriptProblem(source_, lines_.line(), Severity::warning, what);
}

void Scripter::execute(std::string_view line) {
    splitLine(line, fields_);
    if (!source_.empty()) warnAboutLine(source_, lines_, line, fields_);
    // A line without a comma does nothing here. This test is also what lets cmdSleep, cmdDelete
    // and cmdSe read fields[1] without a size check of their own.
    if (fields_.size() < 2) return;
    const std::string_view word = fields_[0];
    if (word == "se") cmdSe(fields_);
    else if (word == "new") cmdNew(fields_);
    else if (word == "move") cmdMove(fields_);
    else if (word == "text") cmdText(fields_);
    else if (word == "music") cmdMusic(fields_);
    else if (word == "sleep") cmdSleep(fields_);
    else if (word == "delete") cmdDelete(fields_);
    else raiseUnknownCommand(__LINE__);
}

void Scripter::splitLine(std::string_view line, Fields& fields) const { split(line, fields); }

// There is always at least one field, and empty ones are kept: "sleep, 30," gives "sleep", "30"
// and "". The fields are views into line, so the caller must keep its bytes alive.
void Scripter::split(std::string_view line, Fields& fields) {
    fields.clear();
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(trimmed(line.substr(0, comma)));
        if (comma == line.npos) return;
        line.remove_prefix(comma + 1);
    }
}

std::int32_t Scripter::cmdNew(const Fields& fields) {
    if (fields.size() < 9) raiseIndexError(kModule, __LINE__);
    const std::int32_t id = readNumber(fields[1]);
    const std::string_view imageName = fields[2];
    const std::int32_t x = readNumber(fields[3]);
    const std::int32_t y = readNumber(fields[4]);
    const std::int32_t alpha = readNumber(fields[5]);
    readNumber(fields[6]);  // read like the others, but it has no effect
    const std::int32_t angle = readNumber(fields[7]);
    const std::int32_t transFlag = readNumber(fields[8]);

    // Taken only after the field count has been checked, so a line that is too short uses up no
    // sprite.
    Obj& sprite = takeSprite();
    sprite.x = static_cast<float>(x);
    sprite.y = static_cast<float>(y);
    sprite.layer = kImageLayer;
    sprite.blendMode = DX_BLENDMODE_ALPHA;
    sprite.alpha = static_cast<float>(alpha);
    sprite.angle = static_cast<float>(angle);
    sprite.transFlag = transFlag;
    sprite.setImage(imageName);
    if (!imageName.empty() && sprite.image == -1)
        warn("new: the picture " + shownFile(ScriptFile::picture, imageName) + " cannot be loaded" +
             fileHint(ScriptFile::picture, imageName));
    // Kept even when its picture failed to load, so a later delete of this id still finds it.
    keep(id, &sprite);
    return 1;
}

std::int32_t Scripter::cmdMove(const Fields&) { return 1; }

std::int32_t Scripter::cmdDelete(const Fields& fields) {
    const std::int32_t id = readNumber(fields[1]);
    const auto found = objects.find(id);
    if (found == objects.end()) {
        warn(deleteProblem(id));
        return 1;
    }
    // Script sprites never own their image, so nothing but the flag is due.
    found->second->free = true;
    // The id must go as well, or a later keep or close would call release on a sprite the script
    // has already given up.
    objects.erase(found);
    return 1;
}

std::int32_t Scripter::cmdSleep(const Fields& fields) {
    // Counted in updates, not in time: after "sleep,30" the next 30 updates only wait, unless
    // space is held. Zero or less means no wait.
    sleepCount = readNumber(fields[1]);
    return 1;
}

std::int32_t Scripter::cmdText(const Fields& fields) {
    if (fields.size() < 6) raiseIndexError(kModule, __LINE__);
    const std::int32_t id = readNumber(fields[1]);
    const std::int32_t x = readNumber(fields[2]);
    const std::int32_t y = readNumber(fields[3]);
    const std::string_view text = fields[4];
    // Before the line play starts at, a text has long been typed out.
    const std::int32_t pace = beforeStart() ? 0 : readNumber(fields[5]);
    // The seventh field is optional; without it setText is given -1.
    const std::int32_t fontSize = fields.size() >= 7 ? readNumber(fields[6]) : -1;

    Obj& sprite = takeSprite();
    sprite.x = static_cast<float>(x);
    sprite.y = static_cast<float>(y);
    sprite.layer = kTextLayer;
    sprite.setText(text, pace, fontSize);
    keep(id, &sprite);
    return 1;
}

std::int32_t Scripter::cmdSe(const Fields& fields) {
    // A sound played before the line play starts at is over by then.
    if (beforeStart()) return 1;
    PlaySoundMem(cache->getSound(fields[1]), DX_PLAYTYPE_BACK, 1);
    return 1;
}

std::int32_t Scripter::cmdMusic(const Fields& fields) {
    if (fields.size() < 3) raiseIndexError(kModule, __LINE__);
    if (beforeStart()) {
        // Only the last track before that line is heard, from then on.
        trackPending_ = true;
        // Copied, because the field points into the line buffer that the next read overwrites. A
        // later music line before the start replaces all three values.
        pendingTrack_.assign(fields[1]);
        pendingLoop_ = readNumber(fields[2]);
        // Remembered so that a warning about the track names its own line, not the one where play
        // starts.
        pendingLine_ = lines_.line();
        return 1;
    }
    playTrack(fields[1], readNumber(fields[2]), lines_.line());
    return 1;
}

void Scripter::close() {
    if (scriptFile != 0) FileRead_close(scriptFile);
    // Zeroed so that neither a second close nor the destructor closes the handle again.
    scriptFile = 0;
    for (auto& [id, sprite] : objects) sprite->release();
    // The pool may hand these sprites to anyone now: no id may reach them again.
    objects.clear();
}

void Scripter::keep(std::int32_t id, Obj* sprite) {
    // The old sprite goes only now, so the one just taken cannot be it.
    auto [slot, added] = objects.try_emplace(id, sprite);
    if (added) return;
    slot->second->release();
    slot->second = sprite;
}

}  // namespace tx
