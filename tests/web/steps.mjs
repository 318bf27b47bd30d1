// The steps of the page's tests, shared by the runs in Chromium and in Firefox: the inputs of
// the table, the batch command's results for them, and what a user does on the page.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

export const source = process.env.OVLPACK_SOURCE || ".";
export const pageUrl = pathToFileURL(process.env.OVLPACK_PAGE || join(source, "build-web/ovlpack.html")).href;
export const cli = process.env.OVLPACK_CLI || join(source, "build/src/cli/ovlpack-cli");
const corpus = process.env.OVLPACK_CORPUS || "/work/shared/corpus/2.11BSD";

/// A folder of the run's own for the batch command's inputs and the page's downloads.
export const scratch = mkdtempSync(join(tmpdir(), "ovlpack-page-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

export const example = (name) => readFileSync(join(source, "examples", name), "utf8");
export const forms = [["plain", "--paste"], ["checked", "--paste=checked"], ["changes", "--paste=changes"]];

/// What the batch command prints for `input` with `options`: {status, stdout, stderr}.
export function runCli(input, options) {
    const makefile = join(scratch, "Makefile");
    const listing = join(scratch, "size.txt");
    writeFileSync(makefile, input.makefile);
    writeFileSync(listing, input.listing);
    const args = [...options, "--enlargement", input.enlargement ?? "4200"];
    if (input.fewest)
        args.push("--fewest-moves");
    const run = spawnSync(cli, [...args, makefile, listing], { encoding: "utf8" });
    return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

/// Puts `input` into the page's areas and boxes, as typing would.
export async function enter(page, input) {
    await page.evaluate(({ makefile, listing, enlargement, fewest }) => {
        for (const [id, text] of [["org-makefile", makefile], ["size-listing", listing]]) {
            const area = document.getElementById(id);
            area.value = text;
            area.dispatchEvent(new Event("input"));
        }
        document.getElementById("enlargement").value = enlargement ?? "4200";
        document.getElementById("fewest-moves").checked = Boolean(fewest);
    }, input);
}

/// Presses Generate and waits until the page has shown what came of it: the error box's text,
/// or null when it stayed closed.
export async function generate(page) {
    await page.evaluate(() => { document.body.dataset.state = ""; });
    await page.click("#generate");
    await page.waitForFunction(() => document.body.dataset.state === "done", { timeout: 60000 });
    return page.evaluate(() => {
        const box = document.getElementById("error-box");
        if (!box.open)
            return null;
        const shown = { text: document.getElementById("error-text").textContent,
                        hint: document.getElementById("error-hint").textContent };
        box.close();
        return shown;
    });
}

/// The result area and the information line with the paste form `value` chosen.
export async function shownIn(page, value) {
    return page.evaluate((form) => {
        const choice = document.getElementById("paste-form");
        choice.value = form;
        choice.dispatchEvent(new Event("change"));
        return { result: document.getElementById("result").value,
                 info: document.getElementById("info").textContent };
    }, value);
}

/// The inputs of the table: the examples, the kernels of the corpus with the example's
/// listing, and the fuzz targets' requests (Makefile, listing and enlargement apart at NULs).
export function inputs() {
    const rows = [
        { name: "the example", makefile: example("Makefile"), listing: example("size.txt") },
        { name: "the example with the linker's figures", makefile: example("Makefile"),
          listing: example("size-nm.txt") },
        { name: "the example, fewest moves", makefile: example("Makefile"),
          listing: example("size.txt"), fewest: true },
        { name: "the example, enlargement in hexadecimal", makefile: example("Makefile"),
          listing: example("size.txt"), enlargement: "0x1000" },
        { name: "an enlargement that is no number", makefile: example("Makefile"),
          listing: example("size.txt"), enlargement: "4200.0" },
        { name: "nothing typed", makefile: "", listing: "" },
    ];
    for (const name of ["GENERIC.mk", "QT.mk"]) {
        try {
            rows.push({ name: `${name} of the corpus`, makefile: readFileSync(join(corpus, name), "utf8"),
                        listing: example("size-nm.txt") });
        } catch {
            // a machine without the corpus
        }
    }
    const requests = join(source, "fuzz/corpus/request");
    for (const name of readdirSync(requests).sort()) {
        const [makefile, listing, enlargement] = readFileSync(join(requests, name), "utf8").split("\0");
        rows.push({ name: `fuzz request ${name}`, makefile, listing, enlargement });
        rows.push({ name: `fuzz request ${name}, fewest moves`, makefile, listing, enlargement, fewest: true });
    }
    return rows;
}

/// Generates every input of the table on `page` and checks that every paste form is what the
/// batch command prints, byte for byte, and every error one that it reports.
export async function assertGivesTheBatchCommandsResults(page) {
    for (const input of inputs()) {
        await enter(page, input);
        const error = await generate(page);
        for (const [value, option] of forms) {
            const expected = runCli(input, [option]);
            if (expected.status !== 0) {
                assert.ok(error, `${input.name}: the batch command failed, the page did not`);
                // The error box adds a full stop where the message ends in none.
                const message = error.text.replace(/\.$/, "");
                assert.ok(expected.stderr.includes(message),
                          `${input.name}: "${error.text}" not in\n${expected.stderr}`);
                break;
            }
            assert.equal(error, null, `${input.name}: ${JSON.stringify(error)}`);
            const shown = await shownIn(page, value);
            assert.equal(shown.result, expected.stdout, `${input.name}, ${value}`);
            const lines = expected.stdout.split("\n").length - 1;
            assert.match(shown.info, new RegExp(`^${lines} lines\\. BASE`), `${input.name}, ${value}`);
        }
    }
}
