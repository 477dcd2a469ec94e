// Plays the web build in headless Chromium: the bot plays from a fresh save until the win moves
// the saved level to 2, the screenshot must show a drawn screen, and a second load of the page
// must find the saved coins and level.
//
//   node browser_play.mjs --web build/web --work DIR [--chromium /usr/bin/chromium] [--seconds 90]
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync, appendFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { Browser } from './cdp.mjs';
import { colourSummary, notAPlayScreen } from './png_colours.mjs';
import { serveFolder } from './static_server.mjs';

const { values: options } = parseArgs({
    options: {
        web: { type: 'string' },
        work: { type: 'string' },
        chromium: { type: 'string', default: '/usr/bin/chromium' },
        seconds: { type: 'string', default: '90' },
    },
});
if (!options.web || !options.work) {
    console.error('usage: browser_play.mjs --web DIR --work DIR [--chromium PATH] [--seconds N]');
    process.exit(2);
}
const playSeconds = Number(options.seconds);
const firstFrameSeconds = 60;
const reward = 100;
// A play screen has its background, the heroine, the book and the display: many colours.
const minimumColourBins = 6;
const viewport = { width: 540, height: 960 };

class Failure extends Error {}
const fail = (why) => { throw new Failure(why); };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// WebGL on the CPU: headless Chromium has no GPU here, so ANGLE runs on SwiftShader, which newer
// Chromium only allows when asked. The background throttles stay off so rAF keeps its pace.
function chromiumArgs(profile) {
    const args = [
        '--headless', `--user-data-dir=${profile}`, `--window-size=${viewport.width},${viewport.height}`,
        '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
        '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-sync',
        '--disable-background-networking', '--disable-component-update', '--disable-dev-shm-usage',
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows', '--autoplay-policy=no-user-gesture-required',
        '--mute-audio',
    ];
    // Chromium's sandbox refuses to run as root (CI containers); the page is our own, on loopback.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return args;
}

function gzipBytes(file) {
    return gzipSync(readFileSync(file), { level: 9 }).length;
}

function megabytes(bytes) {
    return bytes >= 1048576 ? `${(bytes / 1048576).toFixed(2)} MB` : `${(bytes / 1024).toFixed(1)} kB`;
}

function checkBuild(web) {
    const needed = ['index.html', 'dressup.js', 'dressup.wasm'];
    const missing = needed.filter((name) => !existsSync(path.join(web, name)));
    if (missing.length) fail(`the web build in ${web} lacks ${missing.join(', ')} (did scripts/web.sh run?)`);
    const wasm = gzipBytes(path.join(web, 'dressup.wasm'));
    // What the page loads: the page, its code and its packaged data (the build folder holds the
    // build's own files beside them).
    let everything = 0;
    for (const name of readdirSync(web)) {
        if (!/\.(html|js|wasm|data)$/.test(name)) continue;
        everything += gzipBytes(path.join(web, name));
    }
    return { wasm, everything };
}

async function readState(page) {
    return page.evaluate(`(() => {
        const d = window.dressup;
        if (!d) return null;
        return { frames: d.frames, level: d.level, coins: d.coins, firstFrameMs: d.firstFrameMs,
                 scene: d.scene, error: d.error };
    })()`);
}

function checkNoError(state, when) {
    if (state?.error) fail(`the game reported an error ${when}: ${state.error}`);
}

// Waits for the first drawn frame, then for frames to keep coming.
async function waitForFrames(page, when) {
    const until = Date.now() + firstFrameSeconds * 1000;
    let first = null;
    while (Date.now() < until) {
        const state = await readState(page);
        checkNoError(state, when);
        if (state && !first) first = state;
        if (first && state.frames > first.frames) return state;
        await sleep(250);
    }
    if (!first) fail(`no first frame within ${firstFrameSeconds} s ${when} (window.dressup was never set)`);
    fail(`frames stopped at ${first.frames} ${when}`);
}

async function screenshot(page, file) {
    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    writeFileSync(file, png);
    return colourSummary(png);
}

function checkPlayScreen(summary, file) {
    const why = notAPlayScreen(summary, minimumColourBins);
    if (why) fail(`the screenshot ${file} does not show a drawn play screen: ${why}`);
}

async function playToTheWin(page, shots) {
    const started = Date.now();
    const until = started + playSeconds * 1000;
    let nextShot = started;
    let shot = 0;
    for (;;) {
        const state = await readState(page);
        if (!state) fail('window.dressup went away while the bot played (the page crashed or reloaded)');
        checkNoError(state, 'while the bot played');
        if (state.level >= 2) return state;
        if (Date.now() >= until) {
            fail(`the saved level was still ${state.level} after ${playSeconds} s of play ` +
                 `(scene ${state.scene}, ${state.frames} frames, ${state.coins} coins)`);
        }
        if (Date.now() >= nextShot) {
            const seconds = Math.round((Date.now() - started) / 1000);
            console.log(`  ${seconds} s: scene ${state.scene}, frame ${state.frames}, level ${state.level}, ` +
                        `coins ${state.coins}`);
            await screenshot(page, path.join(shots, `play-${String(shot++).padStart(2, '0')}.png`));
            nextShot += 20000;
        }
        await sleep(250);
    }
}

// Chromium on the test's profile with one tab open, its messages noted.
async function startBrowser(profile, note) {
    const browser = await Browser.launch(options.chromium, chromiumArgs(profile));
    const page = await browser.openPage();
    page.onEvent((method, params) => {
        if (method === 'Runtime.consoleAPICalled') {
            note(`console.${params.type}: ${params.args.map((a) => a.value ?? a.description).join(' ')}`);
        } else if (method === 'Inspector.targetCrashed') {
            note('the page crashed');
        } else if (method === 'Runtime.exceptionThrown') {
            note(`exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
        }
    });
    await page.send('Inspector.enable');
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { ...viewport, deviceScaleFactor: 1, mobile: false });
    return { browser, page };
}

async function run() {
    const web = path.resolve(options.web);
    const work = path.resolve(options.work);
    const sizes = checkBuild(web);
    const profile = path.join(work, 'profile');
    const shots = path.join(work, 'shots');
    const consoleLog = path.join(work, 'console.log');
    rmSync(profile, { recursive: true, force: true });
    rmSync(shots, { recursive: true, force: true });
    mkdirSync(profile, { recursive: true });
    mkdirSync(shots, { recursive: true });
    writeFileSync(consoleLog, '');

    const { server, origin } = await serveFolder(web);
    const recent = [];
    const note = (line) => {
        appendFileSync(consoleLog, line + '\n');
        recent.push(line);
        recent.splice(0, Math.max(0, recent.length - 15));
    };
    let { browser, page } = await startBrowser(profile, note);
    try {
        const renderer = await page.evaluate(`(() => {
            const gl = document.createElement('canvas').getContext('webgl');
            if (!gl) return null;
            const info = gl.getExtension('WEBGL_debug_renderer_info');
            return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
        })()`);
        if (!renderer) fail('Chromium has no WebGL context (SwiftShader missing?)');
        console.log(`WebGL: ${renderer}`);

        console.log(`serving ${web} on ${origin}`);
        await page.send('Page.navigate', { url: `${origin}/index.html?autoplay` });
        const first = await waitForFrames(page, 'with the bot');
        console.log(`first frame after ${first.firstFrameMs} ms; the bot plays (up to ${playSeconds} s)`);
        const won = await playToTheWin(page, shots);
        if (!(won.coins >= reward)) fail(`the win moved the level to ${won.level} but coins are ${won.coins}, not ${reward} or more`);
        const wonShot = path.join(shots, 'won.png');
        const wonColours = await screenshot(page, wonShot);
        checkPlayScreen(wonColours, wonShot);
        // A player does not close the tab within the frame that saved; the save has synced by now.
        await sleep(1000);

        // The player closes the browser and comes back: a new Chromium on the same profile, so
        // only what reached the browser's storage is found (no tab's session, no page memory).
        note('-- the browser is closed and opened again on the same profile');
        await browser.close();
        ({ browser, page } = await startBrowser(profile, note));
        await page.send('Page.navigate', { url: `${origin}/index.html` });
        const reloaded = await waitForFrames(page, 'on the second load');
        // A returning player passes the loading bar into the play scene; that is what is drawn.
        let again = await readState(page);
        for (let waited = 0; again && again.scene !== 'MainGame' && waited < 30000; waited += 250) {
            await sleep(250);
            again = await readState(page);
        }
        await sleep(1000);
        again = await readState(page);
        if (!again) fail('window.dressup went away on the second load');
        checkNoError(again, 'on the second load');
        if (!(again.coins >= reward) || !(again.level >= 2)) {
            fail(`the second load found level ${again.level} and ${again.coins} coins; ` +
                 `the first had saved level ${won.level} and ${won.coins} coins`);
        }
        const reloadShot = path.join(shots, 'reloaded.png');
        checkPlayScreen(await screenshot(page, reloadShot), reloadShot);

        console.log(`wasm size (gzip): ${megabytes(sizes.wasm)}; everything served (gzip): ${megabytes(sizes.everything)} ` +
                    `(target under 8 MB)`);
        console.log(`firstFrameMs: ${first.firstFrameMs} (target under 2000); on the second load: ${reloaded.firstFrameMs}`);
        console.log(`frames: ${won.frames}; level: ${won.level}; coins: ${won.coins}; scene: ${won.scene}`);
        console.log(`second load: level ${again.level}, coins ${again.coins}, scene ${again.scene}`);
        console.log(`screenshot ${wonShot}: ${wonColours.width}x${wonColours.height}, ${wonColours.bins} colour bins, ` +
                    `largest ${(wonColours.largestShare * 100).toFixed(1)}%`);
        console.log('browser_play: passed');
    } catch (error) {
        console.error(`browser_play: FAILED: ${error.message}`);
        if (!(error instanceof Failure)) console.error(error.stack);
        if (recent.length) console.error(`last page messages (all in ${consoleLog}):\n  ${recent.join('\n  ')}`);
        if (browser.stderrTail.length) console.error(`chromium said:\n  ${browser.stderrTail.slice(-8).join('\n  ')}`);
        process.exitCode = 1;
    } finally {
        await browser.close();
        server.close();
    }
}

// A hung browser must not hang CI: the whole run has a bound.
const watchdog = setTimeout(() => {
    console.error(`browser_play: FAILED: the run took longer than ${playSeconds + 2 * firstFrameSeconds + 60} s`);
    process.exit(1);
}, (playSeconds + 2 * firstFrameSeconds + 60) * 1000);
watchdog.unref();

run().catch((error) => {
    console.error(`browser_play: FAILED: ${error.message}`);
    process.exitCode = 1;
});
