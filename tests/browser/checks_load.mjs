// Loading as a phone does it: the bytes fetched before the first frame (compressed, as sent), the
// first frame on loopback and over a throttled phone network (reported against their targets), the
// later levels' packages fetched while the game plays and fetched again when the network drops
// them, an offline start once the game has been visited, an update taken on the next start, and
// the manifest read by Chromium as installable.
import { chromiumArgs, eventLines, fail, openTab, pickHeroine, saveFiles, settled, sleep, waitFor, withBrowser } from './session.mjs';
import { Browser } from './cdp.mjs';

const kFirstFrameBytes = 3 * 1024 * 1024;
// A phone's network: 10 Mbit/s down, 40 ms each way.
const phone = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };

function megabytes(bytes) {
    return `${(bytes / 1048576).toFixed(2)} MB`;
}

// Bytes on the wire until the first frame, and the first frame's time after the page started.
async function firstFrame(context, { network } = {}) {
    return withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Network.enable');
        await tab.send('Network.setCacheDisabled', { cacheDisabled: true });
        if (network) await tab.send('Network.emulateNetworkConditions', network);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        const first = await waitFor(tab, (s) => s.frames > 0 && s.firstFrameMs > 0, 60, 'no first frame');
        // What crossed the wire (compressed, with headers) for the requests done by the first frame.
        const { bytes, timings } = await tab.evaluate(`(() => {
            const end = window.dressupPageStart + window.dressup.firstFrameMs;
            const bytes = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
                .filter((e) => e.responseEnd <= end).reduce((sum, e) => sum + e.transferSize, 0);
            return { bytes, timings: window.dressup.timings };
        })()`);
        return { bytes, ms: Math.round(first.firstFrameMs), timings };
    });
}

// The first visit picks a heroine (its level start is logged in the save) and leaves the worker's
// copy; with the server gone the game starts from it; then a new build is served, fetched in the
// background on a start, and taken on the start after, with the save as it was.
async function offlineAndUpdate(context) {
    const profile = context.profile();
    let { server, origin } = await context.serve({});
    const port = Number(new URL(origin).port);
    let browser = await Browser.launch(context.chromium, chromiumArgs(profile));
    const restart = async () => {
        await browser.close();
        browser = await Browser.launch(context.chromium, chromiumArgs(profile));
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none` });
        return tab;
    };
    const activeVersion = (tab) => settled(tab, `navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
        const w = r.active; const done = () => caches.keys().then((k) => ok(k.filter((n) => n.startsWith('dressup-'))));
        if (w.state === 'activated') done(); else w.addEventListener('statechange', () => w.state === 'activated' && done()); }))`);
    try {
        let tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        await sleep(5500);
        await pickHeroine(tab, 1);
        await sleep(1000);
        const kept = eventLines(await saveFiles(tab));
        if (!kept.some((l) => l.includes('a_level_start'))) fail(`the first visit saved no level start: ${kept.join(' ')}`);
        const [first] = await activeVersion(tab);
        if (!first) fail('the worker keeps no copy of the game');

        // No network at all: the server is gone.
        server.close();
        server.closeAllConnections?.();
        tab = await restart();
        const offline = await waitFor(tab, (s) => s.frames > 30, 60, 'no offline start from the cached game');
        if (offline.failure) fail(`the offline start shows a failure page: ${offline.failure}`);

        // A new build on the same address: its worker differs, as a new build's does.
        const worker = (await import('node:fs')).readFileSync(`${context.web}/sw.js`, 'utf8').replace(/const VERSION = "[^"]*"/, 'const VERSION = "next"');
        ({ server } = await context.serve({ port, extra: { '/sw.js': worker } }));
        tab = await restart();
        await waitFor(tab, (s) => s.frames > 0, 60, 'no start with the new build served');
        await settled(tab, `navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => new Promise((ok) => {
            const w = r.installing || r.waiting; if (!w || w.state === 'installed') return ok();
            w.addEventListener('statechange', () => (w.state === 'installed' || w.state === 'activated') && ok()); })))`);
        const during = await activeVersion(tab);
        tab = await restart();
        await waitFor(tab, (s) => s.frames > 0, 60, 'no start after the update');
        const after = await activeVersion(tab);
        if (!after.includes('dressup-next') || after.includes(first)) {
            fail(`the next start runs ${after.join(', ')} (before: ${first}; while the new build was fetched: ${during.join(', ')})`);
        }
        const found = eventLines(await saveFiles(tab));
        if (!kept.every((l) => found.includes(l))) fail(`the update lost the save: ${kept.length} lines before, ${found.length} after`);
        return `started offline from ${first}; the new build took over on the next start with the save kept`;
    } finally {
        await browser.close();
        server.close();
    }
}

// The network drops level 2's package twice: the game plays on, and the package comes on a later
// try with its voices and the art of the book page level 1 does not show, the levels after it
// behind it.
async function packageDropped(context) {
    const drop = `(() => { let dropped = 0; const real = window.fetch;
        window.fetch = function (what, ...rest) {
            if (String(what).endsWith('level-02.data') && dropped < 2) { dropped++; return Promise.reject(new TypeError('network')); }
            return real.call(this, what, ...rest); }; })();`;
    return withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser, { before: drop });
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        const first = await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        const packages = () => tab.evaluate(`({ two: window.dressupPackages.levelArrived(2), last: window.dressupPackages.levelArrived(12),
            voice: FS.analyzePath('/cooked/Sound/EngConversation/story_02_1.ogg').exists,
            page: FS.analyzePath('/cooked/_Icons/01.Character/09.dress/dress-6.png').exists })`);
        const early = await packages();
        if (early.two || early.last || early.page) fail(`levels 2 and 12 are in before their packages could be: ${JSON.stringify(early)}`);
        const until = Date.now() + 30000;
        let late = early;
        while (!(late.two && late.last) && Date.now() < until) {
            await sleep(250);
            late = await packages();
        }
        if (!late.two || !late.last || !late.voice || !late.page) fail(`after two drops the packages are not in: ${JSON.stringify(late)}`);
        const s = await waitFor(tab, (s) => s.frames > first.frames + 30, 10, 'the game stopped');
        if (s.failure) fail(`a failure page came up: ${s.failure}`);
        const timings = await tab.evaluate('window.dressup.timings');
        return `level 2 in after two drops at ${timings.level2} ms, level 12 at ${timings.level12} ms`;
    });
}

// The music is fetched after the first frame, and a looping track plays once it is in (the page
// lets sound start without a tap here).
async function musicAfterFirstFrame(context) {
    return withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none&noWorker` });
        const first = await waitFor(tab, (s) => s.frames > 0 && s.firstFrameMs > 0, 60, 'no first frame');
        const playing = `(() => { const c = typeof AL === 'object' && AL.currentCtx;
            return !!c && Object.values(c.sources).some((s) => s.looping && s.state === 0x1012 && s.gain.gain.value > 0); })()`;
        const until = Date.now() + 15000;
        let heard = false;
        while (!heard && Date.now() < until) {
            await sleep(250);
            heard = await tab.evaluate(playing);
        }
        const { asked, arrived } = await tab.evaluate(`(() => {
            const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/music.data'));
            const first = window.dressupPageStart + window.dressup.firstFrameMs;
            return { asked: e ? e.startTime - first : null, arrived: window.dressup.timings.music };
        })()`);
        if (asked === null || !arrived) fail('no music package was fetched');
        if (asked < 0) fail(`the music was asked for ${Math.round(-asked)} ms before the first frame`);
        if (!heard) fail(`no music plays (its package in at ${arrived} ms)`);
        return `the music in at ${arrived} ms, after the first frame at ${Math.round(first.firstFrameMs)} ms, and playing`;
    });
}

export const loadChecks = [
    ['bytes and first frame on loopback', async (context) => {
        const { bytes, ms, timings } = await firstFrame(context);
        const target = bytes > kFirstFrameBytes ? 'NOT under the target' : 'target';
        return `bytes before the first frame (compressed): ${megabytes(bytes)} (${target} ${megabytes(kFirstFrameBytes)}); ` +
               `first frame on loopback: ${ms} ms (target under 1000; ${JSON.stringify(timings)})`;
    }],
    ['first frame over a phone network (10 Mbit/s, 40 ms)', async (context) => {
        const { bytes, ms, timings } = await firstFrame(context, { network: phone });
        return `first frame under throttling: ${ms} ms (target under 3000; ${JSON.stringify(timings)}), ${megabytes(bytes)} fetched`;
    }],
    ['the music comes after the first frame and plays', musicAfterFirstFrame],
    ['a package the network drops is fetched again', packageDropped],
    ['offline start after one visit, and an update on the next start', offlineAndUpdate],
    ['the manifest is installable', (context) => withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser);
        await tab.send('Page.navigate', { url: `${origin}/index.html?ads=none` });
        await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
        await settled(tab, 'navigator.serviceWorker.ready.then(() => true)');
        const manifest = await tab.send('Page.getAppManifest');
        if (manifest.errors?.length) fail(`the manifest has errors: ${JSON.stringify(manifest.errors)}`);
        let errors = [];
        for (let i = 0; i < 20; ++i) {
            ({ installabilityErrors: errors } = await tab.send('Page.getInstallabilityErrors'));
            if (!errors.length) break;
            await sleep(500);
        }
        if (errors.length) fail(`Chromium finds it not installable: ${errors.map((e) => e.errorId).join(', ')}`);
        return `installable (${manifest.url.split('/').pop()})`;
    })],
];
