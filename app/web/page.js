// The page around one program. It downloads the program and its data with
// a progress bar (and a Retry button when a download fails), runs the
// program on the canvas with its standard output in the log under it, turns
// touches into the mouse the program knows, shows a failure report in a
// dialog of its own and, once the program has ended, an overlay over its
// last frame. The script player's page also plays a script the user opens.
'use strict';

// The programs' folder in the page, where the data packages are mounted.
const TX_FOLDER = '@TX_WEB_PROGRAM_FOLDER@';
// The mixer's output: two channels, as on the desktop.
const TX_CHANNELS = 2;
// What a failure dialog shows of standard error at most.
const TX_FAILURE_LINES = 10;
// Touch: a press held this long is a right click; a finger that moves this
// far is no tap; a vertical swipe turns the wheel a notch this often.
const TX_LONG_PRESS_MS = 500;
const TX_TAP_SLOP_PX = 12;
const TX_NOTCH_PX = 40;
// Where a script the user opened is kept, so that a reload plays it again.
const TX_OWN_STORE = 'tx-own-script';

const $ = (id) => document.getElementById(id);

function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
}

// --- Downloads with progress ----------------------------------------------------

// Fetches every file, each once, reporting the bytes so far; a failed one
// rejects with its name, and a later call fetches only what is missing.
function makeDownloads(names, onProgress) {
    const files = names.map((name) => ({ name, data: null, loaded: 0, size: 0 }));
    async function fetchOne(file) {
        file.loaded = 0;
        let response;
        try {
            response = await fetch(file.name, { cache: 'no-cache' });
        } catch (error) {
            throw new Error(file.name + ': the connection failed');
        }
        if (!response.ok) throw new Error(file.name + ': the server answered ' + response.status);
        file.size = Number(response.headers.get('Content-Length')) || 0;
        const reader = response.body.getReader();
        const parts = [];
        for (;;) {
            let part;
            try {
                part = await reader.read();
            } catch (error) {
                throw new Error(file.name + ': the connection broke off');
            }
            if (part.done) break;
            parts.push(part.value);
            file.loaded += part.value.length;
            onProgress(files);
        }
        const data = new Uint8Array(file.loaded);
        let at = 0;
        for (const part of parts) {
            data.set(part, at);
            at += part.length;
        }
        file.data = data;
        onProgress(files);
    }
    return {
        files,
        async fetchMissing() {
            await Promise.all(files.filter((file) => !file.data).map(fetchOne));
            return Object.fromEntries(files.map((file) => [file.name, file.data]));
        },
    };
}

function showProgress(files) {
    const loaded = files.reduce((sum, file) => sum + (file.data ? file.data.length : file.loaded), 0);
    const size = files.reduce((sum, file) => sum + Math.max(file.size, file.data ? file.data.length : file.loaded), 0);
    const share = size > 0 ? loaded / size : 0;
    $('loading-bar').value = share;
    $('loading-text').textContent = 'Loading ' + megabytes(loaded) + ' of ' + megabytes(size) + ' MB (' +
        Math.floor(share * 100) + ' %)';
}

// Until all is there, and again after each Retry.
async function downloadAll(names) {
    const downloads = makeDownloads(names, showProgress);
    for (;;) {
        try {
            const data = await downloads.fetchMissing();
            $('loading').hidden = true;
            return data;
        } catch (error) {
            $('loading-message').textContent = 'The download failed (' + error.message +
                '). Check the connection, then retry.';
            $('loading-error').hidden = false;
            await new Promise((retry) => { $('retry').onclick = retry; });
            $('loading-error').hidden = true;
        }
    }
}

// A package's files, placed as its listing says, under the programs' folder.
function mountPackage(FS, bytes, listing) {
    for (const file of listing.files) {
        const slash = file.filename.lastIndexOf('/');
        const folder = file.filename.slice(0, slash) || '/';
        FS.mkdirTree(folder);
        FS.createDataFile(folder, file.filename.slice(slash + 1), bytes.subarray(file.start, file.end), true, true, true);
    }
}

// --- The script the user opens ---------------------------------------------------

// Where the player looks for a file of that name, by its kind.
function ownFolder(name) {
    const lower = name.toLowerCase();
    if (lower.endsWith('.txt')) return 'dat';
    if (lower.endsWith('.mp3')) return 'bgm';
    if (/\.(wav|ogg)$/.test(lower)) return 'snd';
    if (/\.(png|jpe?g|bmp)$/.test(lower)) return 'img';
    return null;
}

function ownStore(mode, act) {
    return new Promise((done, failed) => {
        const opening = indexedDB.open(TX_OWN_STORE, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore('scripts');
        opening.onerror = () => failed(opening.error);
        opening.onsuccess = () => {
            const store = opening.result.transaction('scripts', mode).objectStore('scripts');
            const request = act(store);
            request.onsuccess = () => done(request.result);
            request.onerror = () => failed(request.error);
        };
    });
}

// Keeps the files chosen and opens the page again to play their script.
async function openOwn(fileList) {
    const files = [];
    let script = null;
    for (const file of fileList) {
        const folder = ownFolder(file.name);
        if (!folder) continue;
        if (folder === 'dat') {
            if (script) continue;
            script = file.name.slice(0, -4);
        }
        files.push({ folder, name: file.name, data: new Uint8Array(await file.arrayBuffer()) });
    }
    if (!script) {
        $('log-lines').append(logLine('no script (.txt) among the files opened', 'stderr'));
        return;
    }
    await ownStore('readwrite', (store) => store.put({ script, files }, 'last'));
    location.search = '?own=' + encodeURIComponent(script);
}

function logLine(text, kind) {
    const line = document.createElement('div');
    line.className = kind;
    line.textContent = text;
    return line;
}

// --- Touch, as the mouse the program knows ---------------------------------------

// A tap is a left click where it lands, a long press or a two-finger tap a
// right click, a vertical swipe the wheel. SDL never sees the touches
// themselves: they are taken before they reach the canvas.
function touchAsMouse(canvas) {
    let touch = null;
    function mouse(type, x, y, button) {
        canvas.dispatchEvent(new MouseEvent(type, {
            clientX: x, clientY: y, button, buttons: type === 'mousedown' ? (button === 2 ? 2 : 1) : 0,
            bubbles: true, cancelable: true, view: window,
        }));
    }
    function click(x, y, button) {
        mouse('mousemove', x, y, 0);
        mouse('mousedown', x, y, button);
        mouse('mouseup', x, y, button);
    }
    const taken = (event) => event.target === canvas;
    window.addEventListener('touchstart', (event) => {
        if (!taken(event)) return;
        event.stopPropagation();
        event.preventDefault();
        const first = event.touches[0];
        if (touch) {
            // A second finger: a two-finger tap unless one moves.
            touch.fingers = Math.max(touch.fingers, event.touches.length);
            clearTimeout(touch.timer);
            return;
        }
        touch = { x: first.clientX, y: first.clientY, startX: first.clientX, startY: first.clientY,
                  swept: 0, moved: false, fingers: event.touches.length, done: false };
        // The pointer goes where the finger is, as a mouse would hover there.
        mouse('mousemove', touch.x, touch.y, 0);
        touch.timer = setTimeout(() => {
            if (!touch || touch.moved || touch.fingers > 1) return;
            touch.done = true;
            click(touch.x, touch.y, 2);
        }, TX_LONG_PRESS_MS);
    }, { capture: true, passive: false });
    window.addEventListener('touchmove', (event) => {
        if (!touch || !taken(event)) return;
        event.stopPropagation();
        event.preventDefault();
        const first = event.touches[0];
        const dy = first.clientY - touch.startY;
        if (Math.hypot(first.clientX - touch.startX, dy) > TX_TAP_SLOP_PX) {
            touch.moved = true;
            clearTimeout(touch.timer);
        }
        // Finger up turns the wheel towards the user, as a page would scroll.
        while (Math.abs(dy - touch.swept) >= TX_NOTCH_PX) {
            const step = dy > touch.swept ? TX_NOTCH_PX : -TX_NOTCH_PX;
            touch.swept += step;
            canvas.dispatchEvent(new WheelEvent('wheel', {
                clientX: first.clientX, clientY: first.clientY, deltaY: -step, deltaMode: 0,
                bubbles: true, cancelable: true, view: window,
            }));
        }
        touch.x = first.clientX;
        touch.y = first.clientY;
    }, { capture: true, passive: false });
    const end = (event) => {
        if (!touch || !taken(event)) return;
        event.stopPropagation();
        event.preventDefault();
        if (event.touches.length > 0) return;
        clearTimeout(touch.timer);
        if (!touch.done && !touch.moved) click(touch.x, touch.y, touch.fingers > 1 ? 2 : 0);
        touch = null;
    };
    window.addEventListener('touchend', end, { capture: true, passive: false });
    window.addEventListener('touchcancel', (event) => {
        if (!taken(event)) return;
        event.stopPropagation();
        if (touch) clearTimeout(touch.timer);
        touch = null;
    }, { capture: true });
}

// --- The page ------------------------------------------------------------------------

// program: "gallery" or "scriptplay"; args: its command line; packages: the
// data packages it needs; own: whether the user may open a script.
function txStart(program, args, packages, own) {
    const canvas = $('canvas');
    const lines = $('log-lines');
    const note = $('sound-note');
    const ended = $('ended');
    const params = new URLSearchParams(location.search);
    // Standard error since the program's first line on standard output:
    // what it said before that is the platform's start-up.
    const errors = [];
    let printed = false;
    let failureOpen = false;
    let endedText = null;

    function append(text, kind) {
        lines.appendChild(logLine(text, kind));
        lines.scrollTop = lines.scrollHeight;
    }

    // Opening or closing the log resizes the canvas; SDL follows the page's
    // resize events.
    $('log').addEventListener('toggle', () => window.dispatchEvent(new Event('resize')));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // SDL empties the canvas, sizing it to nothing, when it closes its
    // window; the page keeps the last frame under the overlay instead.
    for (const side of ['width', 'height']) {
        const proto = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
        Object.defineProperty(canvas, side, {
            get() { return proto.get.call(this); },
            set(value) { if (value > 0) proto.set.call(this, value); },
        });
    }
    touchAsMouse(canvas);

    const touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
    note.textContent = touchScreen ? 'Sound starts with your first tap.' : 'Sound starts with your first click or key.';

    $('full-screen').addEventListener('click', () => {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.querySelector('main').requestFullscreen().catch(() => {});
    });

    // Browsers let the sound start only from a gesture: a key, a click, the
    // end of a touch. SDL asks on touchstart, which is none.
    function resumeSound() {
        const sdl = window.Module && window.Module.SDL2;
        if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    }
    for (const gesture of ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'])
        window.addEventListener(gesture, resumeSound, { capture: true });

    // Until the first gesture nothing pulls the mixer. Pulled here at the
    // rate it would play, the music goes on meanwhile and is heard from
    // where it is once allowed.
    const sound = { last: 0, owed: 0, buffer: null, pulled: 0 };
    function keepSoundGoing(now) {
        const sdl = window.Module && window.Module.SDL2;
        const context = sdl && sdl.audioContext;
        const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
        if (!context) return;
        if (context.state === 'running') {
            note.hidden = true;
            sound.last = 0;
            return;
        }
        if (!node || !node.onaudioprocess) return;
        if (sound.last) sound.owed += (now - sound.last) / 1000 * context.sampleRate;
        sound.last = now;
        if (!sound.buffer) sound.buffer = context.createBuffer(TX_CHANNELS, node.bufferSize, context.sampleRate);
        while (sound.owed >= node.bufferSize) {
            node.onaudioprocess({ outputBuffer: sound.buffer });
            sound.owed -= node.bufferSize;
            sound.pulled += node.bufferSize;
        }
    }
    const soundTimer = setInterval(() => keepSoundGoing(performance.now()), 20);
    window.txSound = sound;

    // The first key asks the context to resume; when that key is Escape, the
    // program may end and SDL close the context first. Nothing is wrong then.
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
        return resume.call(this).catch((error) => {
            if (this.state !== 'closed') throw error;
        });
    };

    function showEnded() {
        if (endedText === null || failureOpen) return;
        clearInterval(soundTimer);
        note.hidden = true;
        ended.textContent = endedText;
        ended.hidden = false;
    }

    // A failure report, as the desktop's message box shows it, with what the
    // program wrote to standard error for it.
    $('failure-ok').addEventListener('click', () => {
        $('failure').hidden = true;
        failureOpen = false;
        showEnded();
    });
    function showFailure(caption, message) {
        $('failure-caption').textContent = caption;
        $('failure-message').textContent = message;
        $('failure-lines').textContent = errors.slice(-TX_FAILURE_LINES).join('\n');
        $('failure-lines').hidden = errors.length === 0;
        $('failure').hidden = false;
        failureOpen = true;
        $('failure-ok').focus();
    }

    if (own) {
        const input = $('open-script');
        input.addEventListener('change', () => openOwn(input.files));
        const main = document.querySelector('main');
        main.addEventListener('dragover', (e) => e.preventDefault());
        main.addEventListener('drop', (e) => {
            e.preventDefault();
            openOwn(e.dataTransfer.files);
        });
    }

    // What the user forces, as SDL_RENDER_DRIVER does on the desktop.
    const renderer = params.get('renderer');

    async function begin() {
        const ownName = own ? params.get('own') : null;
        const stored = ownName ? await ownStore('readonly', (store) => store.get('last')).catch(() => null) : null;
        const ownFiles = stored && stored.script === ownName ? stored.files : [];
        if (ownName && !ownFiles.length) append('the script ' + ownName + ' opened before is no longer kept', 'stderr');

        const names = [program + '.js', program + '.wasm'];
        for (const name of packages) names.push(name + '.data', name + '.data.json');
        const data = await downloadAll(names);
        const compiled = await WebAssembly.compile(data[program + '.wasm']);
        const factoryScript = document.createElement('script');
        factoryScript.textContent = new TextDecoder().decode(data[program + '.js']);
        document.body.appendChild(factoryScript);
        // Named as tx_game_program names it: txGallery, txMy_game for my-game.
        const factory = window['tx' + program[0].toUpperCase() + program.slice(1).replace(/[^A-Za-z0-9_]/g, '_')];

        function run(commandLine, onExit) {
            const module = {
                canvas,
                thisProgram: TX_FOLDER + '/' + program,
                arguments: commandLine,
                print(text) {
                    console.log(text);
                    append(text, 'stdout');
                    printed = true;
                },
                printErr(text) {
                    console.warn(text);
                    append(text, 'stderr');
                    if (printed) errors.push(text);
                },
                instantiateWasm(imports, receive) {
                    WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
                    return {};
                },
                preRun: [(m) => {
                    for (const name of packages)
                        mountPackage(m.FS, data[name + '.data'], JSON.parse(new TextDecoder().decode(data[name + '.data.json'])));
                    for (const file of ownFiles) {
                        const folder = TX_FOLDER + '/data/' + file.folder;
                        m.FS.mkdirTree(folder);
                        m.FS.writeFile(folder + '/' + file.name, file.data);
                    }
                    if (renderer) m.ENV.SDL_RENDER_DRIVER = renderer;
                }],
                txShowFailure: showFailure,
                onExit,
                onAbort(what) {
                    endedText = 'stopped: ' + what;
                    showEnded();
                },
            };
            window.Module = module;
            return factory(module);
        }
        const play = () => run(commandLine(), (status) => {
            endedText = status === 0 ? 'ended' : 'ended (status ' + status + ')';
            showEnded();
        });
        const commandLine = () => (ownName ? [ownName] : args);
        if (ownName && ownFiles.length) {
            // Checked first, as --check tells it; then played whatever it said.
            append('checking ' + ownName + '.txt', 'stdout');
            run(['--check', ownName], () => setTimeout(play, 0));
        } else {
            play();
        }
    }
    begin().catch((error) => {
        endedText = 'stopped: ' + error.message;
        showEnded();
    });
}
