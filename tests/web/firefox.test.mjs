// The page in headless Firefox from file://, where the engine's worker and WebAssembly run
// under Firefox's own rules: the same results as the batch command. Skipped without Firefox.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { findProgram, startFirefox } from "./browser.mjs";
import { assertGivesTheBatchCommandsResults, pageUrl } from "./steps.mjs";

const skip = findProgram("firefox-esr", "firefox") ? false : "no firefox-esr on PATH";

let firefox;
before(async () => {
    if (!skip)
        firefox = await startFirefox();
});
after(async () => {
    if (firefox)
        await firefox.close();
});

test("in Firefox the page opens from file:// and gives the batch command's results", { skip }, async () => {
    const page = await firefox.browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.body.dataset.engine !== undefined, { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.body.dataset.engine), "ready");
    await assertGivesTheBatchCommandsResults(page);
    assert.deepEqual(errors, []);
    await page.close();
});
