// The save across tabs and over storage that fails. One tab owns the save; a second tab plays on
// read-only, says so, and never writes over what the first one saved. Where Web Locks are missing
// the save's generation does the same at the second tab's first write. Storage that refuses, is
// full, is missing or never answers is told to the player, and the game plays on unsaved.
import { eventLines, fail, openTab, pickHeroine, saveFiles, sleep, state, waitFor, withBrowser } from './session.mjs';

const page = 'index.html?ads=none&noWorker';
const noLocks = "Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });";

async function openGame(browser, origin, before) {
    const tab = await openTab(browser, { before });
    await tab.send('Page.navigate', { url: `${origin}/${page}` });
    await waitFor(tab, (s) => s.frames > 0, 60, 'no first frame');
    return tab;
}

async function twoTabs(context, { locks }) {
    return withBrowser(context, {}, async (browser, origin) => {
        const before = locks ? undefined : noLocks;
        const first = await openGame(browser, origin, before);
        const second = await openGame(browser, origin, before);
        await sleep(5000);
        if (locks) {
            const s = await state(second);
            if (s.save !== 'read-only' || !s.noticeShown || !/open in another tab/.test(s.noticeText)) {
                fail(`the second tab does not say it plays read-only: ${JSON.stringify(s)}`);
            }
        }
        await pickHeroine(first, 2, { front: true });
        await sleep(1000);
        await pickHeroine(second, 0, { front: true });
        await sleep(1500);
        const s = await state(second);
        if (!s.noticeShown || s.save === 'owned') fail(`the second tab wrote on without a word: ${JSON.stringify(s)}`);
        if (!locks && !/saved from another tab/.test(s.noticeText)) fail(`the second tab's notice: "${s.noticeText}"`);
        // What only the second tab did (its events carry their own times) must not be in storage,
        // and what the first tab saved must be: a third tab reads what storage holds.
        const mine = eventLines(await saveFiles(first));
        const theirs = eventLines(await saveFiles(second)).filter((l) => !mine.includes(l));
        if (!mine.some((l) => l.includes('a_level_start'))) fail(`the first tab logged no level start: ${mine.join(' ')}`);
        if (!theirs.length) fail('the second tab logged nothing of its own');
        await second.send('Page.close').catch(() => {});
        const third = await openGame(browser, origin, before);
        await sleep(500);
        const stored = eventLines(await saveFiles(third));
        const leaked = theirs.filter((l) => stored.includes(l));
        if (leaked.length) fail(`the second tab's play reached storage: ${leaked[0]}`);
        if (!mine.every((l) => stored.includes(l))) fail('storage lost what the first tab saved');
        return s.noticeText;
    });
}

// Stand-ins for storage that fails: each runs before the page's own scripts.
const refuse = `(() => {
    const open = () => { const r = {}; setTimeout(() => { r.error = new DOMException('refused', 'SecurityError');
        r.onerror && r.onerror.call(r, { target: r, preventDefault() {} }); }, 10); return r; };
    IDBFactory.prototype.open = open; })();`;
const absent = "Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });";
const silent = 'IDBFactory.prototype.open = function () { return {}; };';

async function failingStorage(context, { before, quota, expect, writes }) {
    return withBrowser(context, {}, async (browser, origin) => {
        const tab = await openTab(browser, { before });
        if (quota !== undefined) await tab.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: quota });
        await tab.send('Page.navigate', { url: `${origin}/${page}&storageWaitMs=1500` });
        const first = await waitFor(tab, (s) => s.frames > 0, 60, 'the game did not start');
        if (writes) {
            await sleep(5000);
            await pickHeroine(tab, 1);
        }
        const told = await waitFor(tab, (s) => s.noticeShown && s.notice === expect, 20, `no "${expect}" notice`);
        const later = await waitFor(tab, (s) => s.frames > first.frames + 30, 10, 'the game stopped after the notice');
        if (later.failure) fail(`a failure page came up: ${later.failure}`);
        return told.noticeText.slice(0, 60) + '…';
    });
}

export const saveChecks = [
    ['two tabs: the second plays read-only', (context) => twoTabs(context, { locks: true })],
    ['two tabs without Web Locks: the older save is not written over', (context) => twoTabs(context, { locks: false })],
    ['storage refused', (context) => failingStorage(context, { before: refuse, expect: 'noStorage' })],
    ['storage missing', (context) => failingStorage(context, { before: absent, expect: 'noStorage' })],
    ['storage that never answers', (context) => failingStorage(context, { before: silent, expect: 'silentStorage' })],
    ['storage full', (context) => failingStorage(context, { quota: 1, expect: 'writeFailed', writes: true })],
];
saveChecks.concurrent = true;
