// A small DevTools protocol client over Chromium's --remote-debugging-pipe: messages are JSON,
// each ended by a NUL byte, written to the browser's fd 3 and read from its fd 4. No packages
// needed, so the test runs offline on Debian's own Node.
import { spawn } from 'node:child_process';

const answerSeconds = 60;

export class Browser {
    constructor(child) {
        this.child = child;
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = [];
        this.exited = null;
        this.stderrTail = [];
        let buffered = '';
        child.stdio[4].on('data', (chunk) => {
            buffered += chunk.toString('utf8');
            let end;
            while ((end = buffered.indexOf('\0')) !== -1) {
                const text = buffered.slice(0, end);
                buffered = buffered.slice(end + 1);
                this.receive(JSON.parse(text));
            }
        });
        child.stderr.on('data', (chunk) => {
            // Without a session bus Chromium complains of D-Bus on every start; that is not news.
            for (const line of chunk.toString('utf8').split('\n')) {
                if (line.trim() && !/dbus/i.test(line)) this.stderrTail.push(line);
            }
            this.stderrTail.splice(0, Math.max(0, this.stderrTail.length - 20));
        });
        child.on('exit', (code, signal) => {
            this.exited = signal ? `signal ${signal}` : `status ${code}`;
            for (const { reject } of this.pending.values()) {
                reject(new Error(`chromium ended (${this.exited})`));
            }
            this.pending.clear();
        });
    }

    static launch(executable, args) {
        const child = spawn(executable, [...args, '--remote-debugging-pipe'],
                            { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        return new Promise((resolve, reject) => {
            child.once('error', (error) => reject(new Error(`chromium did not start: ${error.message}`)));
            child.once('spawn', () => resolve(new Browser(child)));
        });
    }

    receive(message) {
        if (message.id !== undefined) {
            const waiting = this.pending.get(message.id);
            if (!waiting) return;
            this.pending.delete(message.id);
            if (message.error) {
                waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
            } else {
                waiting.resolve(message.result);
            }
            return;
        }
        for (const listener of this.listeners) listener(message);
    }

    send(method, params = {}, sessionId = undefined) {
        if (this.exited) return Promise.reject(new Error(`chromium ended (${this.exited})`));
        const id = this.nextId++;
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        this.child.stdio[3].write(JSON.stringify(message) + '\0');
        // A crashed or hung page never answers; say which command went unanswered.
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.pending.delete(id);
                reject(new Error(`no answer to ${method} within ${answerSeconds} s`));
            }, answerSeconds * 1000);
            const settle = (done) => (value) => {
                clearTimeout(timer);
                done(value);
            };
            this.pending.set(id, { resolve: settle(resolve), reject: settle(reject), method });
        });
    }

    on(listener) {
        this.listeners.push(listener);
    }

    // A new tab, attached, with its own session for page commands.
    async openPage() {
        const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
        return new Page(this, sessionId);
    }

    async close() {
        if (this.exited) return;
        const gone = new Promise((resolve) => this.child.once('exit', resolve));
        try {
            await Promise.race([this.send('Browser.close'), gone]);
        } catch {
            // the pipe closes as the browser goes
        }
        const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
        await gone;
        clearTimeout(timer);
    }
}

export class Page {
    constructor(browser, sessionId) {
        this.browser = browser;
        this.sessionId = sessionId;
    }

    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }

    onEvent(listener) {
        this.browser.on((message) => {
            if (message.sessionId === this.sessionId) listener(message.method, message.params);
        });
    }

    // The value of an expression in the page, or an Error naming what the page threw.
    async evaluate(expression) {
        const { result, exceptionDetails } = await this.send('Runtime.evaluate',
                                                             { expression, returnByValue: true });
        if (exceptionDetails) {
            throw new Error(`the page threw: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
        }
        return result.value;
    }
}
