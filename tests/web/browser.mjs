// Headless Chromium for the page's tests: Debian's chromium found on PATH, driven by
// puppeteer-core, with a fresh profile; every request that any page or worker makes is counted
// through the DevTools protocol.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

/// The first of the programs `names` on PATH, or null.
export function findProgram(...names) {
    for (const name of names) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not this one
        }
    }
    return null;
}

/// A started browser: `browser`, `requests` (the URL of every request of a page or a worker, as
/// the browser's network layer saw it) and close().
export async function startBrowser() {
    const profile = mkdtempSync(join(tmpdir(), "ovlpack-chromium-"));
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath: findProgram("chromium", "chromium-browser"),
                                             headless: true, args, userDataDir: profile });
    const requests = [];
    // Every request of the browser, of pages and workers alike, stops here and is counted;
    // only the files that a test opens go on, the rest fail: none goes out.
    const session = await browser.target().createCDPSession();
    session.on("Fetch.requestPaused", (event) => {
        requests.push(event.request.url);
        const reply = event.request.url.startsWith("file:")
            ? session.send("Fetch.continueRequest", { requestId: event.requestId })
            : session.send("Fetch.failRequest", { requestId: event.requestId, errorReason: "BlockedByClient" });
        reply.catch(() => {});
    });
    await session.send("Fetch.enable", { patterns: [{ urlPattern: "*" }] });
    return {
        browser,
        requests,
        async close() {
            await browser.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

/// A started Firefox (Debian's firefox-esr on PATH, driven over WebDriver BiDi) with a fresh
/// profile: `browser` and close(); null where there is no Firefox.
export async function startFirefox() {
    const executablePath = findProgram("firefox-esr", "firefox");
    if (!executablePath)
        return null;
    const profile = mkdtempSync(join(tmpdir(), "ovlpack-firefox-"));
    const browser = await puppeteer.launch({ browser: "firefox", executablePath, headless: true,
                                             userDataDir: profile });
    return {
        browser,
        async close() {
            await browser.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

/// Opens `url` in a new page of `browser` and waits until the page's engine is ready. Returns
/// the page and the URLs that its Network domain saw requested.
export async function openPage(browser, url) {
    const page = await browser.newPage();
    const pageRequests = [];
    const client = await page.createCDPSession();
    client.on("Network.requestWillBeSent", (event) => pageRequests.push(event.request.url));
    await client.send("Network.enable");
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.engine !== undefined, { timeout: 30000 });
    return { page, pageRequests, errors };
}
