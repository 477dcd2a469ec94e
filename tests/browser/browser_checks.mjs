// The web build's checks in headless Chromium, each a group run on a fresh profile, with real mouse
// and touch input where a player's hand would be:
//   input     the heroine picked by mouse with the canvas in a wide window's middle, in a narrow
//             window, and in a page's frame at an offset
//   save      two tabs (one owns the save, the other plays read-only and says so); storage that
//             refuses, is full, is missing or never answers
//   failures  no WebGL, a missing dressup.js, a missing and a truncated dressup.wasm
//   load      bytes before the first frame, the first frame on loopback and over a phone's
//             network; an offline start after one visit; the manifest read as installable
//   fps       frames a second over 30 s at 1x and at 3x density
//   leave     the browser's back with a popup open and with none; a browser killed at the win
//
//   node browser_checks.mjs --web build/web --work DIR --group NAME [--chromium PATH]
import { mkdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { serveFolder } from './static_server.mjs';
import { Failure } from './session.mjs';
import { inputChecks } from './checks_input.mjs';
import { saveChecks } from './checks_save.mjs';
import { failureChecks } from './checks_failures.mjs';
import { loadChecks } from './checks_load.mjs';
import { fpsChecks } from './checks_fps.mjs';
import { leaveChecks } from './checks_leave.mjs';

const groups = { input: inputChecks, save: saveChecks, failures: failureChecks, load: loadChecks, fps: fpsChecks, leave: leaveChecks };
const { values: options } = parseArgs({
    options: {
        web: { type: 'string' },
        work: { type: 'string' },
        group: { type: 'string' },
        chromium: { type: 'string', default: '/usr/bin/chromium' },
    },
});
if (!options.web || !options.work || !groups[options.group]) {
    console.error(`usage: browser_checks.mjs --web DIR --work DIR --group ${Object.keys(groups).join('|')} [--chromium PATH]`);
    process.exit(2);
}

// Each check has its own profile folder under the work folder, so no save leaks between them.
let profiles = 0;
const work = path.resolve(options.work, options.group);
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
const context = {
    web: path.resolve(options.web),
    chromium: options.chromium,
    work,
    profile() {
        const folder = path.join(work, `profile-${profiles++}`);
        mkdirSync(folder, { recursive: true });
        return folder;
    },
    serve: (settings) => serveFolder(path.resolve(options.web), settings),
};

const watchdog = setTimeout(() => {
    console.error(`browser_checks ${options.group}: FAILED: took longer than 240 s`);
    process.exit(1);
}, 240000);
watchdog.unref();

// A group marked concurrent runs its checks side by side (each has its own browser and server).
let failed = 0;
async function runCheck([name, check]) {
    const started = Date.now();
    try {
        const said = await check(context);
        console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)${said ? ': ' + said : ''}`);
    } catch (error) {
        failed++;
        console.log(`FAIL ${name}: ${error.message}`);
        if (!(error instanceof Failure)) console.log(error.stack);
    }
}
const group = groups[options.group];
if (group.concurrent) {
    await Promise.all(group.map(runCheck));
} else {
    for (const entry of group) await runCheck(entry);
}
console.log(failed ? `browser_checks ${options.group}: ${failed} failed` : `browser_checks ${options.group}: passed`);
process.exit(failed ? 1 : 0);
