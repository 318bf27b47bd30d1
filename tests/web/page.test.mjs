// The page build-web/ovlpack.html driven in headless Chromium from file://. OVLPACK_PAGE names
// the page, OVLPACK_CLI the batch command whose results the page must give byte for byte.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { openPage, startBrowser } from "./browser.mjs";

const pageUrl = pathToFileURL(process.env.OVLPACK_PAGE || "build-web/ovlpack.html").href;

let chromium;
before(async () => {
    chromium = await startBrowser();
});
after(async () => {
    await chromium.close();
});

describe("the page", () => {
    test("opens from file:// with its engine ready, and no request leaves it", async () => {
        const { page, pageRequests, errors } = await openPage(chromium.browser, pageUrl);
        assert.equal(await page.evaluate(() => document.body.dataset.engine), "ready");
        assert.deepEqual(errors, []);
        // What the page tries is refused by its policy before it is made.
        const tried = await page.evaluate(() =>
            fetch("http://127.0.0.1:9/").then(() => "sent", () => "refused"));
        assert.equal(tried, "refused");
        assert.deepEqual(pageRequests.filter((url) => !url.startsWith("blob:")), [pageUrl]);
        assert.deepEqual(chromium.requests, [pageUrl]);
        chromium.requests.length = 0;
        await page.close();
    });

    test("the count of requests sees one that a page without the policy makes", async () => {
        const page = await chromium.browser.newPage();
        await page.evaluate(() => fetch("http://127.0.0.1:9/probe").catch(() => {}));
        assert.ok(chromium.requests.includes("http://127.0.0.1:9/probe"), chromium.requests.join());
        chromium.requests.length = 0;
        await page.close();
    });

    test("every control has its id and a label, and Tab reaches each", async () => {
        const { page } = await openPage(chromium.browser, pageUrl);
        const ids = ["org-makefile", "size-listing", "enlargement", "fewest-moves", "generate",
                     "result", "info", "paste-form"];
        for (const id of ids)
            assert.ok(await page.$(`#${id}`), id);
        assert.deepEqual(await page.$$eval("#paste-form option", (options) => options.map((o) => o.value)),
                         ["plain", "checked", "changes"]);
        const snapshot = await page.accessibility.snapshot({ interestingOnly: false });
        const unnamed = [];
        const walk = (node) => {
            if (["textbox", "button", "checkbox", "combobox"].includes(node.role) && !node.name)
                unnamed.push(node.role);
            (node.children || []).forEach(walk);
        };
        walk(snapshot);
        assert.deepEqual(unnamed, []);
        const reached = new Set();
        for (let i = 0; i < 40; ++i) {
            await page.keyboard.press("Tab");
            reached.add(await page.evaluate(() => document.activeElement.id));
        }
        for (const id of ids.filter((id) => id !== "info"))
            assert.ok(reached.has(id), `Tab never reaches ${id}: ${[...reached]}`);
        await page.close();
    });
});
