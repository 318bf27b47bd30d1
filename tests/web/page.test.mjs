// The page build-web/ovlpack.html driven in headless Chromium from file://. OVLPACK_PAGE names
// the page, OVLPACK_CLI the batch command whose results the page must give byte for byte, and
// OVLPACK_SOURCE the source folder with examples/ and fuzz/corpus/.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { openPage, startBrowser } from "./browser.mjs";
import {
    assertGivesTheBatchCommandsResults, cli, enter, example, forms, generate, pageUrl, scratch,
    shownIn, source,
} from "./steps.mjs";

let chromium;
before(async () => {
    chromium = await startBrowser();
});
after(async () => {
    await chromium.close();
});

describe("the page", () => {
    test("opens from file:// with its engine ready, and no request leaves it", async () => {
        chromium.requests.length = 0;
        const { page, pageRequests, errors } = await openPage(chromium.browser, pageUrl);
        assert.equal(await page.evaluate(() => document.body.dataset.engine), "ready");
        await enter(page, { makefile: example("Makefile"), listing: example("size.txt") });
        assert.equal(await generate(page), null);
        assert.deepEqual(errors, []);
        // What the page tries is refused by its policy before it is made.
        const tried = await page.evaluate(() =>
            fetch("http://127.0.0.1:9/").then(() => "sent", () => "refused"));
        assert.equal(tried, "refused");
        assert.deepEqual(pageRequests.filter((url) => !url.startsWith("blob:")), [pageUrl]);
        assert.deepEqual(chromium.requests, [pageUrl]);
        // Nor does it keep anything.
        assert.deepEqual(await page.evaluate(() => [localStorage.length, sessionStorage.length, document.cookie]),
                         [0, 0, ""]);
        await page.close();
    });

    test("the count of requests sees one that a page without the policy makes", async () => {
        chromium.requests.length = 0;
        const page = await chromium.browser.newPage();
        await page.evaluate(() => fetch("http://127.0.0.1:9/probe").catch(() => {}));
        assert.deepEqual(chromium.requests, ["http://127.0.0.1:9/probe"]);
        await page.close();
    });

    test("gives the batch command's results byte for byte", async () => {
        const { page } = await openPage(chromium.browser, pageUrl);
        await assertGivesTheBatchCommandsResults(page);
        await page.close();
    });

    test("a capture pasted, opened or dropped into either area fills both", async () => {
        const { page } = await openPage(chromium.browser, pageUrl);
        const capture = example("capture.txt");
        for (const id of ["size-listing", "org-makefile"]) {
            await page.evaluate((text) => { window.pastedCapture = text; }, capture);
            await page.evaluate((target) => {
                for (const area of ["org-makefile", "size-listing"])
                    document.getElementById(area).value = "";
                const data = new DataTransfer();
                data.setData("text/plain", window.pastedCapture);
                document.getElementById(target).dispatchEvent(
                    new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
            }, id);
            await page.waitForFunction(() => document.getElementById("org-makefile").value &&
                                             document.getElementById("size-listing").value);
            const makefile = await page.$eval("#org-makefile", (area) => area.value);
            const listing = await page.$eval("#size-listing", (area) => area.value);
            assert.ok(makefile.startsWith("OPTS="), `${id}: ${makefile.slice(0, 80)}`);
            assert.ok(!makefile.includes("text\tdata"), id);
            assert.match(listing, /text\s+data\s+bss/, id);
            assert.ok(!listing.includes("CONF="), id);
            assert.equal(await generate(page), null);
            const expected = spawnSync(cli, ["--paste", join(source, "examples/capture.txt")], { encoding: "utf8" });
            assert.equal(expected.status, 0, expected.stderr);
            assert.equal((await shownIn(page, "plain")).result, expected.stdout, id);
        }
        // Opened or dropped, a capture fills both areas too; a file that is no UTF-8 is read as
        // ISO 8859-1, every byte a character.
        const latin1 = join(scratch, "latin1.mk");
        writeFileSync(latin1, Buffer.from("# f\xfcr LAB73\nCONF=\tscb.o\n", "latin1"));
        await page.evaluate(() => {
            for (const area of ["org-makefile", "size-listing"])
                document.getElementById(area).value = "";
        });
        await (await page.$("#size-listing-file")).uploadFile(join(source, "examples/capture.txt"));
        await page.waitForFunction(() => document.getElementById("org-makefile").value.startsWith("OPTS="));
        await (await page.$("#org-makefile-file")).uploadFile(latin1);
        await page.waitForFunction(() => document.getElementById("org-makefile").value === "# f\u00fcr LAB73\nCONF=\tscb.o\n");
        await page.evaluate((text) => {
            const data = new DataTransfer();
            data.items.add(new File([text], "capture.txt"));
            document.getElementById("org-makefile").dispatchEvent(
                new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
        }, capture);
        await page.waitForFunction(() => document.getElementById("org-makefile").value.startsWith("OPTS="));
        assert.match(await page.$eval("#size-listing", (area) => area.value), /^text\tdata\tbss/);

        // Text that holds no capture is pasted where the cursor is, as always.
        await page.evaluate(() => {
            const area = document.getElementById("size-listing");
            area.value = "ab";
            area.focus();
            area.setSelectionRange(1, 1);
            const data = new DataTransfer();
            data.setData("text/plain", "X");
            area.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
        });
        await page.waitForFunction(() => document.getElementById("size-listing").value === "aXb");
        await page.close();
    });

    test("an error is shown, and the result of an earlier input is marked so", async () => {
        const { page } = await openPage(chromium.browser, pageUrl);
        await enter(page, { makefile: "", listing: "" });
        assert.deepEqual(await generate(page), { text: "Object file \"scb.o\" not found.", hint: "" });
        assert.equal(await page.$eval("#state", (badge) => badge.textContent), "No result yet");

        await enter(page, { makefile: example("Makefile"), listing: example("size.txt") });
        assert.equal(await generate(page), null);
        await enter(page, { makefile: example("Makefile"), listing: example("size.txt"), enlargement: "" });
        assert.deepEqual(await generate(page), { text: "'''' ist kein gültiger Integer-Wert.", hint: "" });
        assert.deepEqual(await page.evaluate(() => ["result", "info"].map(
            (id) => document.getElementById(id).classList.contains("outdated"))), [true, true]);
        assert.equal(await page.$eval("#state", (badge) => badge.textContent), "Generate failed: result out of date");

        // Where the rules fail, the hint says what "Fewest moves" does.
        await enter(page, { makefile: "CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\n",
                            listing: "text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n" +
                                     "34000 0 0 0 0 big.o\n9000 0 0 0 0 big2.o\n" });
        assert.deepEqual(await generate(page), {
            text: "Can remove no more object files from overlay \"OV1\"?!",
            hint: "Ticking \"Fewest moves\" finds a packing the kernel accepts (1 move)." });

        // A Makefile line that cannot be read shows under its area as it is typed.
        await enter(page, { makefile: "CONF=\tscb.o\nLIBS=\t-lkern\n", listing: "" });
        await page.waitForFunction(() => document.getElementById("org-makefile-error").textContent !== "");
        assert.equal(await page.$eval("#org-makefile-error", (line) => line.textContent),
                     "\"LIBS\" is not a valid overlay name!");
        await page.close();
    });

    test("the overlay map is drawn with the moves and the warnings", async () => {
        const { page } = await openPage(chromium.browser, pageUrl);
        await enter(page, { makefile: example("Makefile"), listing: example("size-nm.txt") });
        assert.equal(await generate(page), null);
        await page.click("#state");
        const map = await page.evaluate(() => ({
            hidden: document.getElementById("map").hidden,
            rows: [...document.querySelectorAll("#map-drawing g.row")].map((row) => row.querySelector("text").textContent),
            moved: [...document.querySelectorAll("#map-drawing g.moved title")].map((title) => title.textContent),
            limits: document.querySelectorAll("#map-drawing line.limit").length,
            minimum: document.querySelectorAll("#map-drawing line.minimum").length,
            thunks: [...document.querySelectorAll("#map-drawing title")].some((title) => title.textContent.startsWith("thunks: ")),
            moves: [...document.querySelectorAll("#moves li")].map((item) => item.textContent),
            warnings: [...document.querySelectorAll("#warnings li")].map((item) => item.textContent),
            packing: document.getElementById("map-packing").textContent,
        }));
        const report = JSON.parse(spawnSync(cli, ["--report-json", join(source, "examples/Makefile"),
            join(source, "examples/size-nm.txt")], { encoding: "utf8" }).stderr);
        assert.equal(map.hidden, false);
        assert.deepEqual(map.rows, report.groups.map((group) => group.name));
        assert.equal(map.moves.length, report.moves.length);
        assert.equal(map.moved.length, report.moves.length);
        for (const [i, move] of report.moves.entries()) {
            assert.ok(map.moves[i].startsWith(`${move.object} (`), map.moves[i]);
            assert.ok(map.moved.some((title) => title.startsWith(`${move.object}: `) && title.endsWith(`(moved from ${move.from})`)),
                      map.moved.join());
        }
        assert.equal(map.limits, report.groups.filter((group) => group.limit !== null).length);
        assert.equal(map.minimum, 1);
        assert.ok(map.thunks);
        assert.deepEqual(map.warnings, report.warnings.length ? map.warnings : ["(none)"]);
        assert.match(map.packing, /^Packed by the rules: /);
        await page.close();
    });

    test("Copy and Save result give the host's line ends", async () => {
        for (const [platform, lineEnd] of [["Linux x86_64", "\n"], ["Win32", "\r\n"]]) {
            const page = await chromium.browser.newPage();
            const client = await page.createCDPSession();
            await client.send("Emulation.setUserAgentOverride", {
                userAgent: await chromium.browser.userAgent(), platform,
                userAgentMetadata: { platform: platform === "Win32" ? "Windows" : "Linux",
                                     platformVersion: "", architecture: "x86", model: "", mobile: false } });
            const downloads = mkdtempSync(join(scratch, "downloads-"));
            await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
            await page.goto(pageUrl);
            await page.waitForFunction(() => document.body.dataset.engine === "ready");
            await enter(page, { makefile: example("Makefile"), listing: example("size.txt") });
            assert.equal(await generate(page), null);
            const result = (await shownIn(page, "checked")).result;
            const copied = await page.evaluate(async () => {
                let text = null;
                navigator.clipboard.writeText = async (copy) => { text = copy; };
                document.getElementById("copy").click();
                await new Promise((resolve) => setTimeout(resolve, 100));
                return text;
            });
            assert.equal(copied, result.replaceAll("\n", lineEnd), platform);
            await page.click("#save");
            const file = join(downloads, "ovlpack-paste.sh");
            for (let i = 0; i < 50 && !readdirSync(downloads).includes("ovlpack-paste.sh"); ++i)
                await new Promise((resolve) => setTimeout(resolve, 100));
            assert.equal(readFileSync(file, "latin1"), result.replaceAll("\n", lineEnd), platform);
            await page.close();
        }
    });

    test("the paste form switch shows each form, and the search leaves the page responsive", async () => {
        const { page } = await openPage(chromium.browser, pageUrl);
        await enter(page, { makefile: example("Makefile"), listing: example("size.txt") });
        assert.equal(await generate(page), null);
        const firstLines = [];
        for (const [value] of forms)
            firstLines.push((await shownIn(page, value)).result.split("\n")[0]);
        assert.deepEqual(firstLines.slice(0, 2), ["cat >Makefile", "sh <<\\)\\)"]);
        // Undo in the result brings back the form before, and the choice follows it.
        await page.focus("#result");
        await page.keyboard.down("Control");
        await page.keyboard.press("z");
        await page.keyboard.up("Control");
        assert.equal(await page.$eval("#paste-form", (choice) => choice.value), "checked");

        // A search that takes its whole time (150 files that crowd every overlay; the batch
        // command's search runs its 2 s too): the page's own timer goes on meanwhile.
        const fixture = (name) => readFileSync(join(source, "tests/web/fixtures", name), "utf8");
        await enter(page, { makefile: fixture("slow-search.mk"), listing: fixture("slow-search.txt"),
                            fewest: true });
        await page.evaluate(() => { document.body.dataset.state = ""; });
        await page.click("#generate");
        const seen = new Set();
        for (let i = 0; i < 20 && (await page.evaluate(() => document.body.dataset.state)) !== "done"; ++i) {
            seen.add(await page.$eval("#working-text", (line) => line.textContent));
            await new Promise((resolve) => setTimeout(resolve, 150));
        }
        await page.waitForFunction(() => document.body.dataset.state === "done", { timeout: 60000 });
        assert.ok([...seen].filter((text) => text.startsWith("Searching")).length >= 2, [...seen].join(" | "));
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
        // Enter in the enlargement box presses Generate, as in the window.
        await enter(page, { makefile: example("Makefile"), listing: example("size.txt") });
        await page.evaluate(() => { document.body.dataset.state = ""; });
        await page.focus("#enlargement");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => document.body.dataset.state === "done");
        assert.match(await page.$eval("#info", (line) => line.textContent), /^\d+ lines\. /);
        await page.close();
    });
});
