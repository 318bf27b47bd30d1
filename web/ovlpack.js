// The page of Ovlpack: the window's work in a browser. The engine runs in two Web Workers
// started from the page's own text (engine-source): one reads what is typed and pasted, the
// other runs "Generate", whose search may take its whole time limit, so that the page stays
// responsive. The page converts texts, calls the engine and shows what it answers; every text
// and rule of the result comes from the engine.
"use strict";

(() => {
    const $ = (id) => document.getElementById(id);

    // ---- The engine --------------------------------------------------------------------

    /// One worker that runs the engine: call(name, ...args) answers with a promise of the C
    /// function's JSON, or rejects with the reason it could not run.
    class EngineWorker {
        constructor(url) {
            this.waiting = new Map();
            this.nextId = 1;
            this.worker = new Worker(url);
            this.worker.onmessage = ({ data }) => {
                const call = this.waiting.get(data.id);
                this.waiting.delete(data.id);
                if (data.failure !== undefined)
                    call.reject(new Error(data.failure));
                else
                    call.resolve(data.answer);
            };
            this.worker.onerror = (event) => {
                event.preventDefault();
                for (const call of this.waiting.values())
                    call.reject(new Error(event.message || "the engine stopped"));
                this.waiting.clear();
            };
        }

        call(name, ...args) {
            return new Promise((resolve, reject) => {
                const id = this.nextId++;
                this.waiting.set(id, { resolve, reject });
                this.worker.postMessage({ id, call: name, args });
            });
        }
    }

    const engineUrl = URL.createObjectURL(
        new Blob([$("engine-source").textContent], { type: "text/javascript" }));
    const reader = new EngineWorker(engineUrl);
    const packer = new EngineWorker(engineUrl);

    // ---- The error box -----------------------------------------------------------------

    /// Shows `error` ({text, hint}, or an Error of the page) in the modal error box.
    function showError(error) {
        $("error-text").textContent = error.text !== undefined ? error.text : String(error.message || error);
        $("error-hint").textContent = error.hint || "";
        const box = $("error-box");
        if (!box.open)
            box.showModal();
        $("error-ok").focus();
    }
    $("error-ok").addEventListener("click", () => $("error-box").close());

    /// Runs `action` (it may return a promise) and shows what it throws in the error box.
    function guarded(action) {
        return async (...args) => {
            try {
                await action(...args);
            } catch (error) {
                showError(error);
            }
        };
    }

    // ---- Text areas --------------------------------------------------------------------

    /// The longest text that goes into an area as a step of its own that the browser's Undo
    /// takes back. Browsers insert such a step in a time that grows with the square of its
    /// length (2 s for 40,000 characters); a longer text is set at once, without the step.
    const undoableLength = 16384;

    /// Puts `text` in place of the selection of `area`, as typing it would.
    function insertText(area, text) {
        area.focus();
        if (text.length <= undoableLength && document.execCommand("insertText", false, text))
            return;
        area.setRangeText(text, area.selectionStart, area.selectionEnd, "end");
        area.dispatchEvent(new Event("input"));
    }

    /// Makes `text` the whole text of `area`, as one step that Undo takes back where it is not
    /// too long; the focus stays where it was.
    function replaceText(area, text) {
        if (area.value === text.replace(/\r\n?/g, "\n"))
            return;
        const focused = document.activeElement;
        area.focus();
        area.select();
        insertText(area, text);
        area.setSelectionRange(0, 0);
        area.scrollTop = 0;
        if (focused && focused !== area)
            focused.focus();
    }

    /// The text that the last capture put into the two areas, and where its split was in
    /// doubt: warnings of a "Generate" for as long as the areas hold those texts.
    let captureDoubts = { makefile: null, listing: null, doubts: [] };

    /// Where `text` is a capture of both inputs, puts its Makefile and its listing into their
    /// areas and returns true; else false.
    async function putCapture(text) {
        const { capture } = await reader.call("OvlpackSplitCapture", text);
        if (!capture)
            return false;
        replaceText($("org-makefile"), capture.makefile);
        replaceText($("size-listing"), capture.listing);
        captureDoubts = { makefile: $("org-makefile").value, listing: $("size-listing").value,
                          doubts: capture.doubts };
        return true;
    }

    /// Makes `text` the text of `area`, as pasting does; a capture fills both areas.
    async function putText(area, text) {
        if (!(await putCapture(text)))
            replaceText(area, text);
    }

    /// The text of a file: UTF-8, or ISO 8859-1 (every byte a character) when it is no valid
    /// UTF-8, as the window reads it.
    async function readTextFile(file) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        try {
            return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
        } catch {
            let text = "";
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            return text;
        }
    }

    /// The paste button, "Open...", Ctrl+O, dropping a file and pasting a capture for the input
    /// area `id`.
    function offerInput(id) {
        const area = $(id);
        const chooser = $(id + "-file");
        $(id + "-paste").addEventListener("click", guarded(async () => {
            if (!navigator.clipboard || !navigator.clipboard.readText)
                throw new Error("This browser lets the page read the clipboard only when you paste: press Ctrl+V in the area.");
            await putText(area, await navigator.clipboard.readText());
        }));
        $(id + "-open").addEventListener("click", () => chooser.click());
        area.addEventListener("keydown", (event) => {
            if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "o") {
                event.preventDefault();
                chooser.click();
            }
        });
        chooser.addEventListener("change", guarded(async () => {
            const file = chooser.files[0];
            chooser.value = "";
            if (file)
                await putText(area, await readTextFile(file));
        }));
        area.addEventListener("dragover", (event) => {
            if (event.dataTransfer.types.includes("Files")) {
                event.preventDefault();
                event.dataTransfer.dropEffect = "copy";
            }
        });
        area.addEventListener("drop", guarded(async (event) => {
            if (!event.dataTransfer.files.length)
                return;
            event.preventDefault();
            await putText(area, await readTextFile(event.dataTransfer.files[0]));
        }));
        // A pasted capture fills both areas; any other text is pasted as always.
        area.addEventListener("paste", guarded(async (event) => {
            const text = event.clipboardData.getData("text/plain");
            event.preventDefault();
            const start = area.selectionStart;
            const end = area.selectionEnd;
            if (await putCapture(text))
                return;
            area.focus();
            area.setSelectionRange(start, end);
            insertText(area, text);
        }));
    }
    offerInput("org-makefile");
    offerInput("size-listing");

    // The Makefile is read on every change, so that a line that cannot be read shows at once.
    let readTimer = 0;
    let readCount = 0;
    $("org-makefile").addEventListener("input", () => {
        clearTimeout(readTimer);
        readTimer = setTimeout(guarded(async () => {
            const count = ++readCount;
            const { error } = await reader.call("OvlpackReadMakefile", $("org-makefile").value);
            if (count !== readCount)
                return;
            $("org-makefile-error").textContent = error ? error.text : "";
            $("org-makefile").toggleAttribute("aria-invalid", Boolean(error));
        }), 150);
    });

    // ---- Generate ----------------------------------------------------------------------

    /// The last successful "Generate": every paste form (by the choice's order) with its text
    /// or why it cannot be made, and its information line or why not.
    let lastForms = [];
    let lastMap = null;
    let busy = false;

    /// Shows that the engine works, with the seconds that it has taken so far.
    function showWorking(started) {
        const fewest = $("fewest-moves").checked;
        const seconds = ((performance.now() - started) / 1000).toFixed(1);
        $("working-text").textContent =
            (fewest ? "Searching for the fewest moves... " : "Generating... ") + seconds + " s";
    }

    async function generate() {
        if (busy)
            return;
        busy = true;
        $("generate").setAttribute("aria-disabled", "true");
        document.body.dataset.state = "working";
        const started = performance.now();
        showWorking(started);
        const ticker = setInterval(() => showWorking(started), 100);
        try {
            const makefile = $("org-makefile").value;
            const listing = $("size-listing").value;
            const doubts = makefile === captureDoubts.makefile && listing === captureDoubts.listing
                ? captureDoubts.doubts : [];
            const answer = await packer.call("OvlpackGenerate", makefile, listing,
                $("enlargement").value, $("fewest-moves").checked ? 1 : 0, doubts.join("\n"));
            if (answer.error) {
                if (lastForms.length)
                    markOutdated(answer.outdated);
                lastForms = [];
                throw answer.error;
            }
            lastForms = answer.forms;
            showResult();
            showState(answer.state);
            lastMap = answer.map;
            showMap(lastMap);
        } finally {
            clearInterval(ticker);
            $("working-text").textContent = "";
            $("generate").removeAttribute("aria-disabled");
            busy = false;
            document.body.dataset.state = "done";
        }
    }
    $("request").addEventListener("submit", (event) => {
        event.preventDefault();
        guarded(generate)();
    });

    /// The form chosen, as an index of lastForms.
    function formIndex() {
        return $("paste-form").selectedIndex;
    }

    /// Makes the last result, in the paste form chosen, the text of the result area, with its
    /// information line.
    function showResult() {
        const shown = lastForms[formIndex()];
        if (!shown)
            return;
        if (shown.failure)
            throw shown.failure;
        replaceText($("result"), shown.text);
        $("result").classList.remove("outdated");
        $("result").removeAttribute("title");
        if (shown.informationFailure)
            throw shown.informationFailure;
        showInformation(shown.information);
    }

    function showInformation(text) {
        $("info").textContent = text;
        $("info").classList.remove("outdated");
        $("info").removeAttribute("title");
    }

    $("paste-form").addEventListener("change", guarded(showResult));

    // Undo and Redo in the result bring back the text of another form: the choice follows.
    $("result").addEventListener("input", () => {
        const text = $("result").value;
        const form = lastForms.findIndex((shown) => !shown.failure && shown.text === text);
        if (form < 0 || form === formIndex())
            return;
        $("paste-form").selectedIndex = form;
        if (!lastForms[form].informationFailure)
            showInformation(lastForms[form].information);
    });

    /// The badge of the result's state: {text, toolTip, level}.
    function showState(state) {
        const badge = $("state");
        badge.textContent = state.text;
        badge.title = state.toolTip;
        badge.dataset.level = state.level;
        badge.setAttribute("aria-label", state.text);
    }

    /// Marks the result, its information line and the badge as of an earlier input; each loses
    /// its mark when it is replaced.
    function markOutdated(outdated) {
        for (const id of ["result", "info"]) {
            $(id).classList.add("outdated");
            $(id).title = outdated.mark;
        }
        showState({ text: outdated.text, toolTip: outdated.toolTip, level: "failed" });
    }

    // ---- Copy and save -----------------------------------------------------------------

    /// The line end that this system's terminals paste as one: CR LF on Windows, LF elsewhere
    /// (X11 and macOS terminals send a CR for each of CR and LF, so CR LF would make two).
    function hostLineEnd() {
        const platform = (navigator.userAgentData && navigator.userAgentData.platform) ||
            navigator.platform || "";
        return /^win/i.test(platform) ? "\r\n" : "\n";
    }

    function resultForHost() {
        return $("result").value.replace(/\r\n?|\n/g, hostLineEnd());
    }

    $("copy").addEventListener("click", guarded(async () => {
        const text = resultForHost();
        try {
            await navigator.clipboard.writeText(text);
        } catch {
            // Where the browser refuses the clipboard's own call, a copy event carries it.
            const put = (event) => {
                event.clipboardData.setData("text/plain", text);
                event.preventDefault();
            };
            document.addEventListener("copy", put, { once: true });
            const copied = document.execCommand("copy");
            document.removeEventListener("copy", put);
            if (!copied)
                throw new Error("The browser did not let the page write to the clipboard.");
        }
    }));

    /// `blob` downloaded as the file `name`.
    function download(blob, name) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    /// `text` in ISO 8859-1, as the window saves it: "?" for a character it lacks.
    function latin1(text) {
        const bytes = new Uint8Array(text.length);
        let length = 0;
        for (const character of text) {
            const code = character.codePointAt(0);
            bytes[length++] = code < 256 ? code : 0x3f;
        }
        return bytes.subarray(0, length);
    }

    const saveNames = ["Makefile", "ovlpack-paste.sh", "ovlpack-changes.sh"];
    $("save").addEventListener("click", () => {
        download(new Blob([latin1(resultForHost())], { type: "application/octet-stream" }),
            saveNames[formIndex()]);
    });

    // ---- The explanation ---------------------------------------------------------------

    $("show-algorithm").addEventListener("click", () => {
        $("explanation-dialog").showModal();
        $("explanation").focus();
    });
    $("explanation-ok").addEventListener("click", () => $("explanation-dialog").close());

    // ---- The overlay map ---------------------------------------------------------------

    const svgNs = "http://www.w3.org/2000/svg";
    const geometry = { rowHeight: 24, barHeight: 16, nameWidth: 56, sizeWidth: 120, margin: 6,
                       width: 760, minPartWidth: 24 };
    const colours = { shades: ["#6f9fd8", "#9ec2ea"], moved: "#f08c28", added: "#b8b8b8",
                      thunks: "#b49cd8", empty: "#eeeeee", edge: "#808080", text: "#000000" };

    function svg(name, attributes, parent) {
        const element = document.createElementNS(svgNs, name);
        for (const [key, value] of Object.entries(attributes))
            element.setAttribute(key, value);
        if (parent)
            parent.append(element);
        return element;
    }

    /// Where the segments of `row` stand on a bar from `left`, `width` wide, as the window draws
    /// them: to scale, and what counts into BASE besides its object files at the end, each part
    /// at least minPartWidth wide, with the room taken from the object files before them.
    function segmentSpans(row, left, width) {
        const scale = Math.max(row.drawingLimit, row.effective, 1);
        const x = (bytes) => left + width * bytes / scale;
        const right = left + width;
        const edges = [x(0)];
        let end = 0;
        for (const segment of row.segments) {
            end += Math.max(0, segment.size);
            edges.push(Math.min(x(end), right));
        }
        let firstPart = row.segments.length;
        while (firstPart > 0 && row.segments[firstPart - 1].kind !== "object")
            --firstPart;
        const widths = [];
        let partsWidth = 0;
        for (let i = firstPart; i < row.segments.length; ++i) {
            const natural = edges[i + 1] - edges[i];
            widths.push(row.segments[i].size > 0 ? Math.max(natural, geometry.minPartWidth) : 0);
            partsWidth += widths[widths.length - 1];
        }
        const partsStart = Math.max(left, edges[edges.length - 1] - partsWidth);
        const filesEnd = edges[firstPart];
        const squeeze = filesEnd > left ? Math.min(1, (partsStart - left) / (filesEnd - left)) : 1;
        const spans = [];
        for (let i = 0; i < firstPart; ++i)
            spans.push({ left: left + (edges[i] - left) * squeeze,
                         right: left + (edges[i + 1] - left) * squeeze });
        let at = Math.min(partsStart, left + (filesEnd - left) * squeeze);
        for (const partWidth of widths) {
            spans.push({ left: at, right: at + partWidth });
            at += partWidth;
        }
        return { spans, x };
    }

    /// The hatching of the enlargement and the cross-hatching of the thunks.
    function patterns(root) {
        const defs = svg("defs", {}, root);
        const hatch = svg("pattern", { id: "hatch", width: 6, height: 6, patternUnits: "userSpaceOnUse" }, defs);
        svg("path", { d: "M0,6 L6,0", stroke: colours.text, "stroke-width": 0.8 }, hatch);
        const cross = svg("pattern", { id: "cross", width: 6, height: 6, patternUnits: "userSpaceOnUse" }, defs);
        svg("path", { d: "M0,6 L6,0 M0,0 L6,6", stroke: colours.text, "stroke-width": 0.8 }, cross);
    }

    /// The map as SVG: one bar per group, each against its own limit.
    function drawMap(map) {
        const g = geometry;
        const height = 2 * g.margin + map.rows.length * g.rowHeight;
        const root = svg("svg", { xmlns: svgNs, viewBox: `0 0 ${g.width} ${height}`, width: g.width,
                                  height, role: "img", "aria-labelledby": "map-title",
                                  "font-family": "system-ui, sans-serif", "font-size": 12 });
        svg("rect", { width: g.width, height, fill: "#ffffff" }, root);
        patterns(root);
        const barLeft = g.margin + g.nameWidth;
        const barWidth = Math.max(40, g.width - g.nameWidth - g.sizeWidth - 2 * g.margin);
        map.rows.forEach((row, index) => {
            const top = g.margin + index * g.rowHeight + (g.rowHeight - g.barHeight) / 2;
            const middle = top + g.barHeight / 2 + 4;
            const group = svg("g", { class: "row" }, root);
            svg("text", { x: g.margin, y: middle, fill: colours.text }, group).textContent = row.name;
            svg("text", { x: barLeft + barWidth + 6, y: middle, fill: colours.text }, group).textContent =
                row.limit > 0 ? `${row.effective} / ${row.limit}` : String(row.effective);
            const bar = svg("rect", { x: barLeft, y: top, width: barWidth, height: g.barHeight,
                                      fill: colours.empty }, group);
            svg("title", {}, bar).textContent = row.toolTip;
            const { spans, x } = segmentSpans(row, barLeft, barWidth);
            row.segments.forEach((segment, i) => {
                const span = spans[i];
                if (span.right - span.left <= 0)
                    return;
                const fill = segment.kind === "thunks" ? colours.thunks
                    : segment.kind !== "object" ? colours.added
                    : segment.moved ? colours.moved : colours.shades[i % 2];
                const piece = svg("g", { class: "segment" + (segment.moved ? " moved" : "") }, group);
                const box = { x: span.left, y: top, width: span.right - span.left, height: g.barHeight };
                svg("rect", { ...box, fill }, piece);
                if (segment.kind === "enlargement")
                    svg("rect", { ...box, fill: "url(#hatch)" }, piece);
                if (segment.kind === "thunks")
                    svg("rect", { ...box, fill: "url(#cross)" }, piece);
                if (segment.pinned)
                    svg("rect", { ...box, y: top + g.barHeight - 3, height: 3, fill: colours.text }, piece);
                if (segment.kind !== "object")
                    svg("line", { x1: span.left, y1: top, x2: span.left, y2: top + g.barHeight,
                                  stroke: colours.edge }, piece);
                svg("title", {}, piece).textContent = segment.toolTip;
            });
            svg("rect", { x: barLeft, y: top, width: barWidth, height: g.barHeight, fill: "none",
                          stroke: colours.edge }, group);
            if (row.limit > 0)
                svg("line", { x1: x(row.limit), y1: top - 3, x2: x(row.limit), y2: top + g.barHeight + 3,
                              stroke: "#ff0000", "stroke-width": 2, class: "limit" }, group);
            if (row.minimum > 0)
                svg("line", { x1: x(row.minimum), y1: top - 3, x2: x(row.minimum), y2: top + g.barHeight + 3,
                              stroke: "#006400", "stroke-width": 2, "stroke-dasharray": "4 2",
                              class: "minimum" }, group);
        });
        return root;
    }

    function fillList(list, items) {
        list.replaceChildren(...(items.length ? items : ["(none)"]).map((text) => {
            const item = document.createElement("li");
            item.textContent = text;
            return item;
        }));
    }

    /// The overlay map of the last result, with its packing line, its moves and its warnings.
    function showMap(map) {
        $("map-state").hidden = true;
        $("map-drawing").replaceChildren(drawMap(map));
        $("map-legend").hidden = false;
        $("map-packing").hidden = false;
        $("map-packing").textContent = map.packing;
        fillList($("moves"), map.moves);
        fillList($("warnings"), map.warnings);
        $("save-map").disabled = false;
    }

    function openMap() {
        $("map").hidden = false;
        $("map").scrollIntoView({ block: "start" });
        $("map").focus({ preventScroll: true });
    }
    $("show-map").addEventListener("click", openMap);
    $("state").addEventListener("click", openMap);
    $("close-map").addEventListener("click", () => {
        $("map").hidden = true;
        $("show-map").focus();
    });
    $("save-map").addEventListener("click", () => {
        const drawing = $("map-drawing").firstElementChild;
        if (!drawing)
            return;
        const text = '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(drawing);
        download(new Blob([text], { type: "image/svg+xml" }), "overlay-map.svg");
    });

    // ---- Start -------------------------------------------------------------------------

    // Each worker reads an empty Makefile once: then its engine is ready.
    Promise.all([reader.call("OvlpackReadMakefile", ""), packer.call("OvlpackReadMakefile", "")]).then(
        () => { document.body.dataset.engine = "ready"; },
        (error) => {
            document.body.dataset.engine = "failed";
            $("working-text").textContent = "";
            $("info").textContent = "The engine did not start: " + error.message;
        });
})();
