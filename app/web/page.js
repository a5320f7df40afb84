// The page around one program: its standard output in the console and in the
// log under the canvas, a note until the browser lets the sound play, and an
// overlay once the program has ended. The program starts as the page loads.
'use strict';

// The programs' folder in the page, where the data package is mounted.
const TX_FOLDER = '@TX_WEB_PROGRAM_FOLDER@';
// The mixer's output: two channels, as on the desktop.
const TX_CHANNELS = 2;

function txStart(program, args) {
    const lines = document.getElementById('log-lines');
    const note = document.getElementById('sound-note');
    const ended = document.getElementById('ended');
    const log = document.getElementById('log');

    function append(text, kind) {
        const line = document.createElement('div');
        line.className = kind;
        line.textContent = text;
        lines.appendChild(line);
        lines.scrollTop = lines.scrollHeight;
    }

    const canvas = document.getElementById('canvas');
    // Opening or closing the log resizes the canvas; SDL follows the page's
    // resize events.
    log.addEventListener('toggle', () => window.dispatchEvent(new Event('resize')));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // SDL empties the canvas, sizing it to nothing, when it closes its
    // window; the page keeps the last frame under the overlay instead.
    for (const side of ['width', 'height']) {
        const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
        Object.defineProperty(canvas, side, {
            get() { return own.get.call(this); },
            set(value) { if (value > 0) own.set.call(this, value); },
        });
    }

    // Until the first click or key the browser keeps the sound suspended and
    // nothing pulls the mixer. Pulled here at the rate it would play, the
    // music goes on meanwhile and is heard from where it is once allowed.
    const sound = { last: 0, owed: 0, buffer: null, pulled: 0 };
    function keepSoundGoing(now) {
        const sdl = window.Module.SDL2;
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

    // The first key asks the context to resume; when that key is Escape, the
    // program may end and SDL close the context first. Nothing is wrong then.
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
        return resume.call(this).catch((error) => {
            if (this.state !== 'closed') throw error;
        });
    };

    window.Module = {
        canvas,
        thisProgram: TX_FOLDER + '/' + program,
        arguments: args,
        print(text) {
            console.log(text);
            append(text, 'stdout');
        },
        printErr(text) {
            console.warn(text);
            append(text, 'stderr');
        },
        onExit(status) {
            clearInterval(soundTimer);
            note.hidden = true;
            ended.textContent = status === 0 ? 'ended' : 'ended (status ' + status + ')';
            ended.hidden = false;
        },
        onAbort(what) {
            clearInterval(soundTimer);
            note.hidden = true;
            ended.textContent = 'stopped: ' + what;
            ended.hidden = false;
        },
    };
    window.txSound = sound;
}
