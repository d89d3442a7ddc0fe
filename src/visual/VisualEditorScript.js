// The visual editor's one script. It runs in an isolated world of its own: the page's scripts
// (which do not run while the page is edited) cannot see it, and it keeps every handle to a node
// in its own map, never in the page. The program calls the functions of `velvor` and receives,
// over the web channel, a snapshot of the selection and the command states after every change.
(function () {
    'use strict';
    if (window.velvor)
        return;

    // Elements that a click selects as a whole, as an editing control selects controls.
    const CONTROL_TAGS = new Set(['IMG', 'HR', 'INPUT', 'SELECT', 'TEXTAREA', 'BUTTON', 'OBJECT', 'EMBED',
        'IFRAME', 'APPLET', 'MARQUEE', 'VIDEO', 'AUDIO', 'CANVAS']);
    const STATE_COMMANDS = ['bold', 'italic', 'underline', 'strikeThrough', 'subscript', 'superscript',
        'justifyLeft', 'justifyCenter', 'justifyRight', 'justifyFull', 'insertOrderedList', 'insertUnorderedList'];
    const ENABLE_COMMANDS = ['undo', 'redo', 'cut', 'copy', 'paste', 'delete', 'selectAll', 'createLink', 'unlink',
        'indent', 'outdent', 'insertHorizontalRule', 'insertImage', 'removeFormat', 'insertHTML',
        'fontName', 'fontSize', 'foreColor', 'formatBlock', 'insertLineBreak'];
    const VALUE_COMMANDS = ['fontName', 'fontSize', 'foreColor', 'backColor', 'formatBlock'];
    const SELECTED_TEXT_LIMIT = 65536;
    // Comments and hidden fields cannot be clicked in a page; each gets a visible mark beside it so
    // that it can be selected. Marks live in the view only: they are taken out while the page is
    // read, and their insertion and removal are no changes of the page.
    // Line breaks get a mark too while their display is on (the mark's kind is "br"); it stands
    // just before its break, so that it shows at the end of the line the break ends.
    const MARK_TAG = 'velvor-mark';
    const MARK_SKIP = 'script,style,textarea,title,select,option,noscript,template,' + MARK_TAG;

    let host = null;
    const marks = { target: new WeakMap(), of: new WeakMap(), sheet: null, out: false, breaks: false };
    const handles = { next: 1, ids: new WeakMap(), nodes: new Map() };
    const state = {
        seq: 0,
        modified: false,     // the editor's modified state; a save clears it
        changed: false,      // the page differs from what was loaded; only a load clears it
        control: null,       // the element selected as a whole, or null
        observer: null,
        layout: 'document',
        held: false,         // the body layout was confirmed at load
        moved: [],           // nodes the browser moved into the body from before its start tag
        movedHtml: '',       // their markup at load
        complete: true,      // the browser read the page to its end marker
        index: new WeakMap(),  // element of the body's content at load -> its index in document order
        names: '',           // the names of those elements, in that order, separated by spaces
        ends: [],            // for each index, the index after its last descendant
        touched: new Map(),  // node -> whether its attributes changed (else its children or text)
        childRecords: new Map(), // node -> its child-list changes in order: {added, removed, prev, next}
        added: new Set(),    // nodes put in place since load (new, or moved)
        changedText: new Map(), // text and comment node whose text changed since load -> its text before
        changedAttributes: new Map(), // element -> (attribute key -> its value before the first change)
        version: 0,          // a number of the last change recorded, never given twice
        loadTimes: {},       // milliseconds of each step of the last load
        doctypeMark: '',
        outside: '',         // everything outside the body at load, to see whether it changed
        bodyAttributes: '',
        pushQueued: false,
    };
    const versions = { last: 0 };
    // The program's own changes of the page as steps of the browser's undo (see endStep).
    const steps = {
        list: [],       // the steps done and undone, in order: {id, records, values (see valuesAfter),
                        // before, after (the selections), trackedBefore, trackedAfter (see tracking)}
        done: 0,        // how many of the list are done
        next: 1,        // the number of the next step
        holder: null,   // the mark that holds the number of the last step done
        open: null,     // the step being recorded: {records, before, tracked, joins}
        syncing: false,
        joinable: 0,    // the last step made while nothing came after it: the one beginStep may join
    };

    function handleOf(node) {
        if (!node)
            return 0;
        let id = handles.ids.get(node);
        if (!id) {
            id = handles.next++;
            handles.ids.set(node, id);
            handles.nodes.set(id, new WeakRef(node));
        }
        return id;
    }

    function nodeOf(id) {
        const ref = handles.nodes.get(id);
        return ref ? ref.deref() || null : null;
    }

    function describe(element) {
        if (!element || element.nodeType !== Node.ELEMENT_NODE)
            return null;
        return { id: handleOf(element), tag: element.tagName };
    }

    // ---- marks of comments and hidden fields -----------------------------------------------

    function isMark(node) {
        return !!node && node.nodeType === Node.ELEMENT_NODE && node.localName === MARK_TAG;
    }

    // A mark, or a node inside one (the number of the undo steps' mark).
    function inMark(node) {
        const element = node && (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement);
        return !!element && !!element.closest(MARK_TAG);
    }

    function isMarkRecord(record) {
        if (record.type !== 'childList')
            return inMark(record.target);
        if (inMark(record.target))
            return true;
        for (const node of record.addedNodes)
            if (!isMark(node))
                return false;
        for (const node of record.removedNodes)
            if (!isMark(node))
                return false;
        return true;
    }

    function wantsMark(node) {
        // What the node is comes first: it rules out nearly every node of a page at once, before
        // the walks up the tree that the place needs.
        if (node.nodeType === Node.COMMENT_NODE) {
            // A server block stands in the page as a comment of a number between two private-use
            // characters; it is no comment of the author's.
            if (/^[\uE000-\uF8FF][0-9]+[\uE000-\uF8FF]$/.test(node.data))
                return false;
        } else if (node.nodeType === Node.ELEMENT_NODE && node.tagName === 'BR') {
            if (!marks.breaks)
                return false;
        } else if (node.nodeType !== Node.ELEMENT_NODE || node.tagName !== 'INPUT'
                   || (node.getAttribute('type') || '').toLowerCase() !== 'hidden') {
            return false;
        }
        const parent = node.parentElement;
        return !!parent && !!document.body && document.body.contains(node) && !parent.closest(MARK_SKIP);
    }

    // The mark's look comes from a style sheet of the script's own, which is no part of the page.
    function markSheet() {
        if (!marks.sheet) {
            marks.sheet = new CSSStyleSheet();
            marks.sheet.replaceSync(MARK_TAG + ' { display: inline-block; margin: 0 1px; padding: 0 3px; '
                + 'border: 1px dashed #808080; background: #FFFFE0; color: #404040; font: 10px sans-serif; '
                + 'line-height: 14px; cursor: default; user-select: none; } '
                + MARK_TAG + '[kind="comment"]::before { content: "<!-- -->"; } '
                + MARK_TAG + '[kind="hidden"]::before { content: "hidden"; } '
                + MARK_TAG + '[kind="br"] { margin: 0 0 0 1px; padding: 0; border: none; background: none; '
                + 'color: #4A6FB5; font: 13px sans-serif; } '
                + MARK_TAG + '[kind="br"]::before { content: "\\21B5"; } '
                // Rendered, so that the browser can put its caret there, but never seen, never in
                // the way of the mouse, and fixed, so that putting the caret there scrolls nothing.
                + MARK_TAG + '[kind="steps"] { display: block; position: fixed; left: 0; top: 0; width: 1px; '
                + 'height: 1px; overflow: hidden; clip-path: inset(50%); opacity: 0; pointer-events: none; '
                + 'margin: 0; padding: 0; border: none; background: none; white-space: nowrap; } '
                + MARK_TAG + '[kind="step"] { display: inline; margin: 0; padding: 0; border: none; '
                + 'background: none; user-select: text; } '
                + '[data-velvor-spaces] { white-space: pre-wrap !important; }');
        }
        if (!document.adoptedStyleSheets.includes(marks.sheet))
            document.adoptedStyleSheets = document.adoptedStyleSheets.concat([marks.sheet]);
    }

    function addMark(node) {
        const existing = marks.of.get(node);
        if (existing && existing.isConnected)
            return;
        const mark = document.createElement(MARK_TAG);
        const kind = node.nodeType === Node.COMMENT_NODE ? 'comment' : node.tagName === 'BR' ? 'br' : 'hidden';
        mark.setAttribute('kind', kind);
        mark.setAttribute('contenteditable', 'false');
        node.parentNode.insertBefore(mark, kind === 'br' ? node : node.nextSibling);
        marks.target.set(mark, node);
        marks.of.set(node, mark);
    }

    // Marks every comment and hidden field of the subtree that has none yet.
    function addMarks(root) {
        if (!root || !document.body)
            return;
        markSheet();
        const found = [];
        if (root.nodeType === Node.COMMENT_NODE || root.nodeType === Node.ELEMENT_NODE) {
            if (wantsMark(root))
                found.push(root);
            if (root.nodeType === Node.ELEMENT_NODE && !isMark(root)) {
                const walker = document.createTreeWalker(root, NodeFilter.SHOW_COMMENT | NodeFilter.SHOW_ELEMENT);
                for (let node = walker.nextNode(); node; node = walker.nextNode())
                    if (wantsMark(node))
                        found.push(node);
            }
        }
        for (const node of found)
            addMark(node);
    }

    // After a change: new comments and hidden fields get marks, and marks whose comment or field
    // left the page go too (as do marks that came in by a paste, which mark nothing).
    function updateMarks(records) {
        if (marks.out)
            return;
        let removed = false;
        for (const record of records) {
            if (isMarkRecord(record))
                continue;
            for (const node of record.addedNodes)
                addMarks(node);
            if (record.removedNodes.length || record.type === 'attributes')
                removed = true;
            if (record.type === 'attributes' && wantsMark(record.target))
                addMark(record.target);
        }
        placeBreakMarks(records);
        if (!removed || !document.body)
            return;
        for (const mark of document.body.querySelectorAll(MARK_TAG)) {
            const target = marks.target.get(mark);
            if (!target || !target.isConnected || !wantsMark(target))
                mark.remove();
        }
    }

    // Deleting a selected mark deletes what it marks, so that the page never keeps a comment or a
    // hidden field the view no longer shows. The caret goes where they were.
    function deleteMarked(mark) {
        const target = marks.target.get(mark);
        const parent = mark.parentNode;
        const next = mark.nextSibling;
        if (target && target.isConnected)
            target.remove();
        mark.remove();
        if (parent && parent.isConnected) {
            const range = document.createRange();
            if (next && next.parentNode === parent)
                range.setStartBefore(next);
            else
                range.selectNodeContents(parent);
            range.collapse(!!(next && next.parentNode === parent));
            selectRange(range);
        }
        queuePush();
        return true;
    }

    // Runs Read on the page as it is, with every mark out of it and the white space kept apart (see
    // keepUnshownSpaceApart) back in; then puts the marks back where they were.
    function withoutMarks(read) {
        takeMutations();
        marks.out = true;
        const kept = keptRange();
        const taken = [];
        if (document.documentElement)
            for (const mark of document.documentElement.querySelectorAll(MARK_TAG)) {
                taken.push([mark, mark.parentNode, mark.nextSibling]);
                mark.remove();
            }
        const spaced = putBackUnshownSpace();
        try {
            return read();
        } finally {
            keepUnshownSpaceApart(spaced);
            marks.out = false;
            for (let i = taken.length - 1; i >= 0; --i) {
                const [mark, parent, next] = taken[i];
                parent.insertBefore(mark, next && next.parentNode === parent ? next : null);
            }
            if (taken.length || spaced.length) {
                takeMutations();
                // Taking a mark out moves the selection; it goes back as it was.
                putBackRange(kept);
            }
        }
    }

    // ---- white space that no browser shows ---------------------------------------------------
    // A canvas, a video or an audio element shows none of its content while it works. White space
    // inside one is still a place for the browser's caret: text typed beside it goes in there (as
    // "&nbsp;Z"), where nobody sees it, and typing next to it takes that white space out. So, like
    // the marks, such white space waits outside the page while it is edited, no change of the page
    // either way; the page is read with it back in place, so the element keeps its bytes.
    const CONTENT_UNSHOWN = 'canvas,video,audio';
    const unshownSpace = new Map(); // element -> its white-space children, kept apart

    function keepUnshownSpaceApart(elements) {
        for (const element of elements) {
            const children = Array.from(element.childNodes);
            if (!children.length || !children.every((node) => node.nodeType === Node.TEXT_NODE
                                                    && HTML_SPACE_ONLY.test(node.data)))
                continue;
            for (const node of children)
                node.remove();
            unshownSpace.set(element, children);
        }
        if (state.observer)
            state.observer.takeRecords();
    }

    // Puts the white space kept apart back into its elements that hold nothing else now; those elements.
    function putBackUnshownSpace() {
        const back = [];
        for (const [element, children] of unshownSpace) {
            if (!element.isConnected || element.firstChild)
                continue;
            for (const node of children)
                element.appendChild(node);
            back.push(element);
        }
        if (back.length && state.observer)
            state.observer.takeRecords();
        return back;
    }

    // ---- marks of line breaks ----------------------------------------------------------------

    function isBreakMark(node) {
        return isMark(node) && node.getAttribute('kind') === 'br';
    }

    // A break's mark goes back just before its break when an edit put something between them
    // (text typed after the mark, a break moved into another block).
    function placeBreakMarks(records) {
        if (!marks.breaks)
            return;
        const parents = new Set();
        for (const record of records)
            if (record.type === 'childList' && !isMarkRecord(record))
                parents.add(record.target);
        const misplaced = [];
        for (const parent of parents)
            for (const child of parent.children || []) {
                const br = isBreakMark(child) ? marks.target.get(child) : null;
                if (br && br.isConnected && child.nextSibling !== br)
                    misplaced.push([child, br]);
            }
        for (const [mark, br] of misplaced)
            br.parentNode.insertBefore(mark, br);
    }

    // Switches the marks of line breaks on or off. Like every mark, they are no change of the page
    // and no step of its undo.
    function showBreaks(on) {
        takeMutations();
        marks.breaks = !!on;
        if (document.body) {
            if (marks.breaks)
                addMarks(document.body);
            else
                for (const mark of document.body.querySelectorAll(MARK_TAG + '[kind="br"]'))
                    mark.remove();
        }
        takeMutations();
        return true;
    }

    // The mark next to a caret at (Container, Offset), on the side Backward names; else null.
    function markBesideCaret(container, offset, backward) {
        let node;
        if (container.nodeType === Node.TEXT_NODE) {
            if (backward ? offset !== 0 : offset !== container.length)
                return null;
            node = backward ? container.previousSibling : container.nextSibling;
        } else {
            node = container.childNodes[backward ? offset - 1 : offset] || null;
        }
        return isMark(node) ? node : null;
    }

    // Backspace just after a break's mark and Delete just before it reach past the mark, as if it
    // were not there: the caret steps over it before the key does its work.
    function stepOverBreakMark(event) {
        if ((event.key !== 'Backspace' && event.key !== 'Delete') || !marks.breaks)
            return;
        const range = currentRange();
        if (!range || !range.collapsed)
            return;
        const backward = event.key === 'Backspace';
        const mark = markBesideCaret(range.startContainer, range.startOffset, backward);
        if (!isBreakMark(mark))
            return;
        const stepped = document.createRange();
        if (backward)
            stepped.setStartBefore(mark);
        else
            stepped.setStartAfter(mark);
        stepped.collapse(true);
        selectRange(stepped);
    }

    // ---- attributes written without a value -------------------------------------------------
    // The browser gives an attribute written without a value (checked, selected) an empty one and
    // serialises it so (checked=""). The page's own such attributes came in with the mark as their
    // value (see load), markup pasted from a page of the editor's brings its own (see
    // pasteOwnBlocks); the elements are remembered with their names, and their markup is read with
    // those attributes written as they were, where they still have no value.
    const valueless = { mark: '', elements: new Set(), names: new WeakMap() };

    // Takes the mark out of the attributes of Root and its descendants that hold it, and remembers
    // their elements.
    function takeValuelessMarks(root, mark) {
        if (!mark || !root)
            return;
        // A whole page is searched by the engine; pasted markup (a fragment, which a search cannot
        // start from) is small.
        let found = [];
        if (root.nodeType === Node.ELEMENT_NODE) {
            const result = document.evaluate('descendant-or-self::*[@*="' + mark + '"]', root, null,
                                             XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
            for (let i = 0; i < result.snapshotLength; ++i)
                found.push(result.snapshotItem(i));
        } else {
            found = root.querySelectorAll('*');
        }
        for (const element of found) {
            let names = null;
            for (const attribute of element.attributes)
                if (attribute.value === mark)
                    (names = names || []).push(attribute.name);
            if (!names)
                continue;
            for (const name of names)
                element.setAttribute(name, '');
            valueless.elements.add(element);
            valueless.names.set(element, (valueless.names.get(element) || []).concat(names));
        }
    }

    // What Read gives while the remembered attributes of Root and its descendants that still have
    // no value hold the mark; no change of the page. The markup it reads keeps the mark (see
    // plainValueless).
    function valuelessMarked(root, read) {
        if (!valueless.elements.size || !root)
            return read();
        const marked = [];
        for (const element of valueless.elements)
            if (element === root || (root.contains && root.contains(element)))
                for (const name of valueless.names.get(element))
                    if (element.getAttribute(name) === '')
                        marked.push([element, name]);
        if (!marked.length)
            return read();
        takeMutations();
        for (const [element, name] of marked)
            element.setAttribute(name, valueless.mark);
        if (state.observer)
            state.observer.takeRecords();
        try {
            return read();
        } finally {
            for (const [element, name] of marked)
                element.setAttribute(name, '');
            if (state.observer)
                state.observer.takeRecords();
        }
    }

    // Markup with the marked attributes written without a value.
    function plainValueless(markup) {
        return valueless.mark && markup.includes(valueless.mark) ? markup.split('="' + valueless.mark + '"').join('')
                                                                  : markup;
    }

    // The markup that Read gives of Root, with the attributes written without a value so again.
    function withValueless(root, read) {
        return plainValueless(valuelessMarked(root, read));
    }

    // What a copy or cut puts on the clipboard is the selection's markup as the page holds it, as
    // its text without the marks. The browser's own copy would add the styles that apply to the
    // selection in this page as style attributes (which another page then keeps), the marks, and,
    // for a selection to the end of a line, the start of the next line (an empty line where it is
    // pasted). A selection that takes in the whole text of one block (a heading, a paragraph)
    // takes the block along.
    // The markup of what the range holds, without the editor's marks and without the tags of the
    // tbody elements the parser put in (the copy holds the ones the range meets, in their order);
    // attributes written without a value hold the mark (see plainValueless).
    function markupOfRange(range) {
        const box = document.createElement('div');
        box.appendChild(valuelessMarked(range.commonAncestorContainer, () => range.cloneContents()));
        for (const mark of box.querySelectorAll(MARK_TAG))
            mark.remove();
        const bodies = Array.from(document.body.getElementsByTagName('tbody'))
            .filter((tbody) => range.intersectsNode(tbody));
        const copied = Array.from(box.getElementsByTagName('tbody'));
        if (bodies.length === copied.length)
            bodies.forEach((tbody, i) => {
                if (state.impliedBodies.has(tbody))
                    copied[i].replaceWith(...copied[i].childNodes);
            });
        return box.innerHTML;
    }

    // The parts of Block before the range and after it.
    function partsAround(block, range) {
        const before = document.createRange();
        before.setStart(block, 0);
        before.setEnd(range.startContainer, range.startOffset);
        const after = document.createRange();
        after.setStart(range.endContainer, range.endOffset);
        after.setEnd(block, block.childNodes.length);
        return { before: before, after: after };
    }

    function copiedMarkup() {
        const range = currentRange().cloneRange();
        while (!range.collapsed && range.endOffset === 0 && !range.endContainer.contains(range.startContainer))
            range.setEndBefore(range.endContainer);
        const block = blockOf(range.startContainer);
        if (block && block !== document.body && block === blockOf(range.endContainer)) {
            const { before, after } = partsAround(block, range);
            if (!/[^ \t\r\n\f]/.test(before.toString() + after.toString())
                && !before.cloneContents().querySelector('*:not(' + MARK_TAG + ')')
                && !after.cloneContents().querySelector('*:not(' + MARK_TAG + ')')) {
                range.setStartBefore(block);
                range.setEndAfter(block);
            }
        }
        return markupOfRange(range);
    }

    // Markup copied from a page of the editor's, as it was copied: a paste of it in a page of the
    // editor's puts it in as written (see pasteOwnBlocks).
    const OWN_MARKUP = 'application/x-velvor-markup';
    // The mark of the attributes written without a value in that markup.
    const VALUELESS_MARK = 'application/x-velvor-valueless';

    function copySelection(event) {
        const range = currentRange();
        if (!range || range.collapsed || !event.clipboardData)
            return;
        event.preventDefault();
        const own = selectedControl() ? markedSelectedHtml() : copiedMarkup();
        const markup = plainValueless(own);
        event.clipboardData.setData('text/html', markup);
        event.clipboardData.setData(OWN_MARKUP, own);
        if (own !== markup)
            event.clipboardData.setData(VALUELESS_MARK, valueless.mark);
        event.clipboardData.setData('text/plain', String(document.getSelection()));
        // Within the program's own Cut the browser takes no second command: the deletion follows
        // right after it.
        if (event.type === 'cut' && !document.execCommand('delete', false, null))
            queueMicrotask(() => document.execCommand('delete', false, null));
    }

    // ---- selection ---------------------------------------------------------------------------

    function currentRange() {
        const selection = document.getSelection();
        return selection && selection.rangeCount ? selection.getRangeAt(0) : null;
    }

    // The selection's ends, to be put back after a change that moves them; null without a selection.
    function keptRange() {
        const range = currentRange();
        return range ? [range.startContainer, range.startOffset, range.endContainer, range.endOffset] : null;
    }

    // Kept ends that no longer fit the page leave the selection as it is.
    function putBackRange(kept) {
        if (!kept)
            return;
        safely(() => {
            const again = document.createRange();
            again.setStart(kept[0], kept[1]);
            again.setEnd(kept[2], kept[3]);
            const selection = document.getSelection();
            selection.removeAllRanges();
            selection.addRange(again);
        }, null);
    }

    // The one element the selection spans exactly, else null.
    function wrappedElement() {
        const range = currentRange();
        if (!range || range.startContainer !== range.endContainer || range.endOffset !== range.startOffset + 1)
            return null;
        const node = range.startContainer.childNodes[range.startOffset];
        return node && node.nodeType === Node.ELEMENT_NODE ? node : null;
    }

    // The control selected as a whole: the element clicked, or a control the selection spans.
    function selectedControl() {
        const element = wrappedElement();
        return element && (element === state.control || CONTROL_TAGS.has(element.tagName) || isMark(element))
            ? element : null;
    }

    function selectionType() {
        if (selectedControl())
            return 'Control';
        const selection = document.getSelection();
        if (!selection || !selection.rangeCount)
            return 'None';
        return selection.isCollapsed ? 'Caret' : 'Text';
    }

    // The element that holds the selection: the element the selection spans exactly (a selected
    // control), else the range's common ancestor element (a text selection inside a cell gives
    // the cell).
    function selectedElement() {
        const wrapped = wrappedElement();
        if (wrapped)
            return wrapped;
        const range = currentRange();
        if (!range)
            return null;
        let node = range.commonAncestorContainer;
        if (node.nodeType !== Node.ELEMENT_NODE)
            node = node.parentElement;
        if (!node || !document.body || !document.body.contains(node))
            return document.body || null;
        return node;
    }

    // The range becomes the selection; Control is the element it selects as a whole, if any.
    function selectRange(range, control) {
        const selection = document.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
        state.control = control || null;
    }

    function selectNode(element) {
        const range = document.createRange();
        range.selectNode(element);
        selectRange(range, element);
    }

    function attributesOf(element) {
        const list = [];
        for (const attribute of element.attributes)
            list.push([attribute.name, attribute.value]);
        return list;
    }

    function pathOf(element) {
        const names = [];
        for (let node = element; node && node.nodeType === Node.ELEMENT_NODE; node = node.parentElement) {
            names.unshift('<' + node.tagName.toLowerCase() + '>');
            if (node === document.body)
                break;
        }
        return names.join(' ');
    }

    function enclosingLink(element) {
        for (let node = element; node && node.nodeType === Node.ELEMENT_NODE; node = node.parentElement)
            if (node.tagName === 'A' && node.hasAttribute('href'))
                return node;
        return null;
    }

    function safely(f, fallback) {
        try {
            return f();
        } catch (e) {
            return fallback;
        }
    }

    function attributeKey(record) {
        return (record.attributeNamespace || '') + ' ' + record.attributeName;
    }

    // Every node whose attributes, children or text changed is remembered: the elements around
    // the changes are the only ones the program rebuilds; everything else keeps its bytes.
    // Records of nothing but marks are left out. True when any record was kept.
    function recordMutations(records) {
        let kept = false;
        for (const record of records) {
            if (isMarkRecord(record))
                continue;
            kept = true;
            state.version = ++versions.last;
            if (steps.open)
                steps.open.records.push(record);
            if (record.type === 'childList') {
                if (!state.childRecords.has(record.target))
                    state.childRecords.set(record.target, []);
                state.childRecords.get(record.target).push({ added: Array.from(record.addedNodes),
                    removed: Array.from(record.removedNodes), prev: record.previousSibling, next: record.nextSibling });
                for (const added of record.addedNodes)
                    state.added.add(added);
            } else if (record.type === 'characterData') {
                if (!state.changedText.has(record.target))
                    state.changedText.set(record.target, record.oldValue);
            } else {
                if (!state.changedAttributes.has(record.target))
                    state.changedAttributes.set(record.target, new Map());
                const before = state.changedAttributes.get(record.target);
                const key = attributeKey(record);
                if (!before.has(key))
                    before.set(key, record.oldValue);
            }
            const node = record.type === 'characterData' ? record.target.parentNode : record.target;
            if (node)
                state.touched.set(node, state.touched.get(node) || record.type === 'attributes');
        }
        return kept;
    }

    function countMutations(records) {
        if (state.breaking)
            noteSpacesShown(records);
        if (recordMutations(records)) {
            state.modified = true;
            state.changed = true;
            updateMarks(records);
        }
    }

    // Mutations not yet delivered to the observer count at once; an undo or redo of the browser's
    // that reached a step of the program's (see syncSteps) undoes or redoes it now.
    function takeMutations() {
        countMutations(state.observer ? state.observer.takeRecords() : []);
        syncSteps();
    }

    // What the table edits (VisualTableEdits) can do at the selection, by the rules they follow:
    // every edit needs a cell that holds the selection's start; merging needs a later cell of its
    // row (the one the selection reaches, else the next one).
    function tableReport() {
        const range = currentRange();
        const cellAt = (node) => {
            const element = node && node.nodeType === Node.ELEMENT_NODE ? node : node && node.parentElement;
            return element ? element.closest('td, th') : null;
        };
        const cell = range ? cellAt(range.startContainer) : null;
        if (!cell || !document.body || !document.body.contains(cell) || !cell.isContentEditable)
            return { cell: false, merge: false };
        const last = cellAt(range.endContainer);
        const reaches = last && last.parentElement === cell.parentElement && last.cellIndex > cell.cellIndex;
        return { cell: true, merge: !!(reaches || cell.nextElementSibling) };
    }

    // Selected content of the page that a new layer could take in.
    function canMoveSelection() {
        const range = currentRange();
        return !!(range && !range.collapsed && document.body && document.body.contains(range.commonAncestorContainer)
                  && safely(() => document.queryCommandEnabled('insertHTML'), false));
    }

    function snapshot() {
        takeMutations();
        const selected = selectedElement();
        const marked = isMark(selected) ? marks.target.get(selected) || null : null;
        const comment = marked && marked.nodeType === Node.COMMENT_NODE ? marked : null;
        const element = marked && !comment ? marked : selected;
        const commands = {};
        for (const name of STATE_COMMANDS)
            commands[name] = [safely(() => document.queryCommandEnabled(name), false),
                              safely(() => document.queryCommandState(name), false)];
        for (const name of ENABLE_COMMANDS)
            commands[name] = [historyReaches(name) && safely(() => document.queryCommandEnabled(name), false), false];
        const values = {};
        for (const name of VALUE_COMMANDS)
            values[name] = String(safely(() => document.queryCommandValue(name), ''));
        const selection = document.getSelection();
        const link = enclosingLink(element);
        const info = {
            seq: ++state.seq,
            modified: state.modified,
            changed: state.changed,
            selectionType: selectionType(),
            selectedText: selection ? selection.toString().slice(0, SELECTED_TEXT_LIMIT) : '',
            commands: commands,
            values: values,
            description: comment ? pathOf(selected.parentElement) + ' <!-- -->' : element ? pathOf(element) : '',
            element: null,
            table: tableReport(),
            canMove: canMoveSelection(),
            link: link ? { href: link.getAttribute('href') || '', target: link.getAttribute('target') || '' } : null,
        };
        if (comment) {
            info.element = { id: handleOf(element), tag: 'COMMENT', attributes: [], text: comment.data,
                             position: '', zIndex: '' };
        } else if (element) {
            const style = element.style;
            info.element = {
                id: handleOf(element),
                tag: element.tagName,
                attributes: attributesOf(element),
                position: style ? style.position : '',
                zIndex: style ? style.zIndex : '',
            };
            if (element.tagName === 'TEXTAREA')
                info.element.text = element.textContent;
        }
        return info;
    }

    // The answer of a call that changes the selection or the page: its outcome and the snapshot
    // after it, so that the program never reads an older one.
    function reply(done) {
        return { done: !!done, snapshot: snapshot() };
    }

    function push() {
        state.pushQueued = false;
        if (host)
            host.pushSnapshot(snapshot());
    }

    // Timers do not run while the page's scripting is off; a microtask runs after the event
    // that queued it, once for all the changes of that event.
    function queuePush() {
        if (state.pushQueued)
            return;
        state.pushQueued = true;
        queueMicrotask(push);
    }

    // ---- loading -----------------------------------------------------------------------------

    function outsideBody() {
        const parts = [];
        for (const node of document.childNodes) {
            if (node.nodeType === Node.ELEMENT_NODE) {
                parts.push(JSON.stringify(attributesOf(node)));
                parts.push(document.head ? document.head.outerHTML : '');
                for (const child of node.childNodes)
                    if (child !== document.head && child !== document.body && !isMark(child))
                        parts.push(child.nodeType === Node.ELEMENT_NODE ? child.outerHTML : String(child.nodeValue));
            } else {
                parts.push(node.nodeType + ':' + (node.nodeValue || node.nodeName));
            }
        }
        return parts.join('\u0000');
    }

    function watch() {
        if (state.observer)
            state.observer.disconnect();
        state.observer = new MutationObserver(function (records) {
            countMutations(records);
            syncSteps();
            queuePush();
        });
        // The old values let a step of the program's be undone (see syncSteps).
        state.observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true,
                                           attributeOldValue: true, characterDataOldValue: true });
    }

    // The marker comment among the body's children, else null.
    function bodyMarkerChild(marker) {
        for (let node = document.body ? document.body.firstChild : null; node; node = node.nextSibling)
            if (node.nodeType === Node.COMMENT_NODE && node.data === marker)
                return node;
        return null;
    }

    // Removes the marker comment wherever the browser put it; false when it is no comment of the
    // page (the parser took it into an attribute, a comment or an element's text).
    function removeMarker(marker) {
        let last = document.body;
        while (last && last.lastChild)
            last = last.lastChild;
        if (last && last.nodeType === Node.COMMENT_NODE && last.data === marker) {
            last.remove();
            return true;
        }
        const walker = document.createTreeWalker(document, NodeFilter.SHOW_COMMENT);
        for (let node = walker.nextNode(); node; node = walker.nextNode())
            if (node.data === marker) {
                node.remove();
                return true;
            }
        return false;
    }

    // The element's markup without the tbody tags that the parser put into tables pasted without them.
    function outerHtmlOf(element) {
        return withValueless(element, () => outerHtmlWithoutImpliedBodies(element));
    }

    function outerHtmlWithoutImpliedBodies(element) {
        if (!state.impliedBodies || !state.impliedBodies.size)
            return element.outerHTML;
        const bodies = Array.from(element.getElementsByTagName('tbody'));
        if (element.localName === 'tbody')
            bodies.unshift(element);
        if (!bodies.some((tbody) => state.impliedBodies.has(tbody)))
            return element.outerHTML;
        const holder = document.createElement('template');
        const clone = element.cloneNode(true);
        holder.content.appendChild(clone);
        const cloned = Array.from(clone.getElementsByTagName('tbody'));
        if (clone.localName === 'tbody')
            cloned.unshift(clone);
        bodies.forEach((tbody, i) => {
            if (state.impliedBodies.has(tbody))
                cloned[i].replaceWith(...cloned[i].childNodes);
        });
        return holder.innerHTML;
    }

    function serializeChild(node) {
        switch (node.nodeType) {
        case Node.ELEMENT_NODE:
            return outerHtmlOf(node);
        case Node.COMMENT_NODE:
            return '<!--' + node.data + '-->';
        case Node.TEXT_NODE:
            return withEdgeSpace(node).replace(/&/g, '&amp;').replace(/\u00A0/g, '&nbsp;').replace(/</g, '&lt;')
                .replace(/>/g, '&gt;');
        default:
            return '';
        }
    }

    // The markup of the body's children from the one at index First on.
    function bodyContent(first) {
        const body = document.body;
        if (first === 0 && !state.impliedBodies.size)
            return withValueless(body, () => body.innerHTML);
        const parts = [];
        for (let node = body.childNodes[first]; node; node = node.nextSibling)
            parts.push(serializeChild(node));
        return parts.join('');
    }

    // Numbers the elements of the body's content from the child at index First on, in document
    // order, so that the program can find each in the original text.
    function indexContent(first) {
        const names = [];
        const ends = [];
        state.index = new WeakMap();
        const visit = function (element) {
            const i = names.length;
            state.index.set(element, i);
            names.push(element.localName);
            ends.push(0);
            for (let child = element.firstElementChild; child; child = child.nextElementSibling)
                visit(child);
            ends[i] = names.length;
        };
        if (state.held)
            for (let node = document.body.childNodes[first]; node; node = node.nextSibling)
                if (node.nodeType === Node.ELEMENT_NODE)
                    visit(node);
        state.names = names.join(' ');
        state.ends = ends;
    }

    // The children of Parent as they were at load: its child-list changes undone in reverse order
    // on its children now; null when they do not fit.
    function childrenAtLoad(parent) {
        const list = Array.from(parent.childNodes);
        const records = state.childRecords.get(parent) || [];
        for (let r = records.length - 1; r >= 0; --r) {
            const record = records[r];
            for (const node of record.added) {
                const at = list.indexOf(node);
                if (at < 0)
                    return null;
                list.splice(at, 1);
            }
            const at = record.prev ? list.indexOf(record.prev) + 1
                                   : record.next ? list.indexOf(record.next) : list.length;
            if ((record.prev && at === 0) || at < 0)
                return null;
            list.splice(at, 0, ...record.removed);
        }
        return list;
    }

    // A text or comment node whose text differs from its text at load.
    function textChanged(node) {
        return state.changedText.has(node) && node.data !== state.changedText.get(node);
    }

    function attributesAsAtLoad(element) {
        const before = state.changedAttributes.get(element);
        if (!before)
            return true;
        for (const [key, value] of before) {
            const space = key.slice(0, key.indexOf(' '));
            if (element.getAttributeNS(space || null, key.slice(space.length + 1)) !== value)
                return false;
        }
        return true;
    }

    // The node's children are the nodes it had at load, in that order, with their text as then.
    function childrenAsAtLoad(node) {
        const atLoad = childrenAtLoad(node);
        const now = node.childNodes;
        if (!atLoad || atLoad.length !== now.length)
            return false;
        for (let k = 0; k < now.length; ++k)
            if (atLoad[k] !== now[k] || textChanged(now[k]))
                return false;
        return true;
    }

    // The nodes that differ from the page at load now, each with whether its attributes do (else
    // its children or their text). A node that the edits, undos and redos on the way left as it
    // was is none of them: a paste's passing helpers, a deletion undone.
    function changesSinceLoad() {
        const changes = new Map();
        for (const [node, attributes] of state.touched) {
            if (!node.isConnected)
                continue; // its removal is a change of the element it left
            const attributesChanged = attributes && node.nodeType === Node.ELEMENT_NODE && !attributesAsAtLoad(node);
            if (attributesChanged || !childrenAsAtLoad(node))
                changes.set(node, attributesChanged);
        }
        return changes;
    }

    // Elements whose content the browser reads as text, or keeps apart: their content is given whole.
    const WHOLE_CONTENT = new Set(['script', 'style', 'textarea', 'title', 'xmp', 'iframe', 'noembed', 'noframes',
        'noscript', 'plaintext', 'template', 'select', 'option']);
    const VOID_ELEMENTS = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'param',
        'source', 'track', 'wbr', 'keygen', 'basefont', 'bgsound', 'frame', 'image', 'isindex']);

    // Elements whose content is no place for pieces: the parser drops the line break that opens it.
    const LEADING_LINE_BREAK_DROPPED = new Set(['pre', 'listing', 'textarea']);

    // The content of Unit from its child at index First on, as pieces: {k: index, e: end} for an
    // element of the content at load that nothing touched (it keeps its bytes), {s: 1} for a run of
    // text and comments between two such elements that is as it was at load (it keeps its bytes
    // too), {o: index, e: end}, its content's pieces and {c: 1} for such an element whose start
    // tag is as it was while something inside it changed (it keeps its tags, and what nothing
    // touched inside it keeps its bytes), and {m: markup} for the rest. Advice.noKeep: indexes of
    // elements to give as markup; advice.implied: of elements the browser added, whose content
    // comes in their place; advice.restyled: the elements whose attributes changed.
    function piecesOf(unit, first, dirty, advice) {
        // Runs next to each other (around the tags of an element the browser added) are one run
        // of the original: as written only when none of them changed.
        const pieces = [];
        let runs = [];
        const closeRuns = function () {
            if (runs.length)
                pieces.push(runs.every((r) => r.same) ? { s: 1 } : { m: runs.map((r) => r.m).join('') });
            runs = [];
        };
        for (const piece of runsAndKeeps(unit, first, dirty, advice)) {
            if (!('m' in piece)) {
                closeRuns();
                pieces.push(piece);
            } else {
                runs.push(piece);
            }
        }
        closeRuns();
        return pieces;
    }

    // The pieces of piecesOf before runs next to each other are joined: each run as {same, m}.
    function runsAndKeeps(unit, first, dirty, advice) {
        const atLoad = childrenAtLoad(unit);
        const before = atLoad ? atLoad.slice(first) : null;
        const keepable = function (node) {
            return node.nodeType === Node.ELEMENT_NODE && state.index.has(node) && !dirty.has(node)
                && !state.added.has(node) && !advice.noKeep.has(state.index.get(node));
        };
        const implied = function (node) {
            return node.nodeType === Node.ELEMENT_NODE && state.index.has(node) && !state.added.has(node)
                && advice.implied.has(state.index.get(node));
        };
        const opened = function (node) {
            return node.nodeType === Node.ELEMENT_NODE && state.index.has(node) && dirty.has(node)
                && !state.added.has(node) && !advice.noKeep.has(state.index.get(node))
                && !advice.restyled.has(node) && !WHOLE_CONTENT.has(node.localName)
                && !VOID_ELEMENTS.has(node.localName) && !LEADING_LINE_BREAK_DROPPED.has(node.localName);
        };
        const sameRun = function (run, previous, next) {
            if (!before)
                return false;
            const from = previous ? before.indexOf(previous) + 1 : 0;
            const to = next ? before.indexOf(next) : before.length;
            if ((previous && from === 0) || to < 0 || to - from !== run.length)
                return false;
            for (let k = 0; k < run.length; ++k)
                if (before[from + k] !== run[k] || run[k].nodeType === Node.ELEMENT_NODE || textChanged(run[k]))
                    return false;
            return true;
        };
        const pieces = [];
        let run = [];
        let previous = null;
        const closeRun = function (next) {
            pieces.push({ same: sameRun(run, previous, next), m: run.map(serializeChild).join('') });
            run = [];
        };
        for (let node = unit.childNodes[first]; node; node = node.nextSibling) {
            if (implied(node) || opened(node)) {
                closeRun(node);
                const i = state.index.get(node);
                const open = !implied(node);
                if (open)
                    pieces.push({ o: i, e: state.ends[i] });
                pieces.push(...runsAndKeeps(node, 0, dirty, advice));
                if (open)
                    pieces.push({ c: 1 });
                previous = node;
                continue;
            }
            if (!keepable(node)) {
                run.push(node);
                continue;
            }
            closeRun(node);
            const i = state.index.get(node);
            pieces.push({ k: i, e: state.ends[i] });
            previous = node;
        }
        closeRun(null);
        return pieces;
    }

    // The outermost elements of the content, as numbered at load, that hold every change:
    // {index, end, whole, markup, pieces}, whole with a changed start tag (markup is the element);
    // else the content as pieces (see piecesOf), or as markup for elements that hold text. A change
    // directly in the body makes the body's content the one edit, with index -1. Options.lift:
    // indexes of elements to pass over for the element around them; options.noKeep: see piecesOf.
    // Null when a change lies outside the body.
    function editedElements(options) {
        const body = document.body;
        const lift = new Set(options && options.lift || []);
        const changes = changesSinceLoad();
        const advice = { noKeep: new Set(options && options.noKeep || []),
                         implied: new Set(options && options.implied || []),
                         restyled: new Set(Array.from(changes).filter(([, attributes]) => attributes)
                             .map(([node]) => node)) };
        const dirty = new Set();
        for (const node of changes.keys())
            for (let n = node; n && n !== body && !dirty.has(n); n = n.parentNode)
                dirty.add(n);
        const isUnit = function (element) {
            return state.index.has(element) && !lift.has(state.index.get(element))
                && !advice.implied.has(state.index.get(element));
        };
        const chosen = new Map();
        for (const [node, attributes] of changes) {
            let element = node;
            let whole = attributes;
            while (element && element !== body && !isUnit(element)) {
                element = element.parentNode;
                whole = false;
            }
            if (!element)
                return null; // outside the body: the whole page is compared
            if (element === body && node === body && attributes && childrenAsAtLoad(body))
                continue; // the body start tag has its own comparison
            chosen.set(element, chosen.get(element) || whole);
        }
        if (chosen.has(body))
            return [{ index: -1, end: 0, whole: false, markup: '',
                      pieces: piecesOf(body, state.moved.length, dirty, advice) }];
        const list = [];
        for (const [element, whole] of chosen) {
            let covered = false;
            for (let parent = element.parentNode; parent && parent !== body && !covered; parent = parent.parentNode)
                covered = chosen.has(parent);
            if (covered)
                continue;
            const i = state.index.get(element);
            // An element that holds text, or a void one, is given as markup.
            const piecewise = !WHOLE_CONTENT.has(element.localName) && !VOID_ELEMENTS.has(element.localName);
            list.push({ index: i, end: state.ends[i], whole: whole,
                        markup: piecewise ? '' : withValueless(element, () => whole ? element.outerHTML
                                                                                    : element.innerHTML),
                        tag: piecewise && whole ? startTagOf(element) : '',
                        pieces: piecewise ? piecesOf(element, 0, dirty, advice) : null });
        }
        list.sort(function (a, b) { return a.index - b.index; });
        return list;
    }

    // The markup of the nodes that the browser moved into the body from before its start tag (such
    // as text between the head and the body), or null when they are no longer the body's first
    // children.
    function movedContent() {
        const parts = [];
        let node = document.body ? document.body.firstChild : null;
        for (const moved of state.moved) {
            if (node !== moved)
                return null;
            parts.push(serializeChild(node));
            node = node.nextSibling;
        }
        return parts.join('');
    }

    // ---- a big page shown before all of it is laid out -----------------------------------------
    // The engine lays a page out whole before it shows any of it, which for a page of a megabyte
    // takes most of a second. So the content of a big page past its first screens waits outside the
    // document, where nothing of it is styled or laid out, and comes in a slice at a time after the
    // page is shown (the program asks for each slice). Every call that reads or changes more than
    // what is shown, and every edit of the user's, brings in the rest at once before it goes on.
    const HOLD_FROM_ELEMENTS = 4000;  // smaller pages are shown whole
    const FIRST_ELEMENTS = 1500;      // shown at once: more than the first screen of any usual page
    const SLICE_ELEMENTS = 1500;      // brought in by each later slice
    // Elements whose content can wait in part; others (a paragraph, a list item, a preformatted
    // block) wait whole or not at all. The parts of a table are gone through, but a row or a cell
    // never waits apart from its table: the table's columns would change width as they came in.
    const SPLIT_INTO = new Set(['div', 'center', 'section', 'article', 'main', 'header', 'footer', 'aside', 'nav',
                                'form', 'fieldset', 'blockquote', 'figure', 'td', 'th', 'ul', 'ol', 'dl', 'font']);
    const GO_THROUGH = new Set(['table', 'thead', 'tbody', 'tfoot', 'tr']);
    // What waits, from the body down: each level's parent and its children after the one shown
    // last, in a fragment. The deepest level comes first in the page.
    const held = [];

    function elementCount(node) {
        return node.nodeType === Node.ELEMENT_NODE ? 1 + node.getElementsByTagName('*').length : 0;
    }

    // Takes a big page's content past its first FIRST_ELEMENTS elements out of the document.
    function holdTail() {
        held.length = 0;
        const body = document.body;
        if (!body || elementCount(body) < HOLD_FROM_ELEMENTS)
            return;
        let budget = FIRST_ELEMENTS;
        for (let parent = body; parent;) {
            let child = parent.firstChild;
            let inside = null;
            for (; child; child = child.nextSibling) {
                const size = elementCount(child);
                if (size <= budget) {
                    budget -= size;
                    if (budget <= 0)
                        break;
                    continue;
                }
                if (SPLIT_INTO.has(child.localName) || GO_THROUGH.has(child.localName)) {
                    inside = child;
                    budget -= 1;
                }
                break;
            }
            if (child && child.nextSibling && !GO_THROUGH.has(parent.localName)) {
                const range = document.createRange();
                range.setStartAfter(child);
                range.setEndAfter(parent.lastChild);
                held.push({ parent: parent, nodes: range.extractContents() });
            }
            parent = inside;
        }
    }

    // Brings held content back, in page order, until Limit elements came; true while some waits.
    // Moving it back is no change of the page. While the page is kept aside (see park), what
    // waits goes on waiting.
    function releaseHeld(limit) {
        if (!held.length || parked.content)
            return held.length > 0;
        takeMutations();
        let count = 0;
        while (held.length && count < limit) {
            const level = held[held.length - 1];
            while (level.nodes.firstChild && count < limit) {
                const node = level.nodes.firstChild;
                count += elementCount(node);
                level.parent.appendChild(node);
            }
            if (!level.nodes.firstChild)
                held.pop();
        }
        if (state.observer)
            state.observer.takeRecords();
        return held.length > 0;
    }

    function finishLoad() {
        releaseHeld(Infinity);
    }

    // ---- the page kept aside while the code view shows its text --------------------------------
    // The browser's undo lives with the page's nodes: a page kept aside instead of emptied keeps
    // its undo for the way back. Its body's content then waits outside the document, so that the
    // hidden page holds no layout of it and nothing reaches it; the body stays, as the browser's
    // undo belongs to it. Taking the content out and putting it back is no change of the page.
    const parked = { content: null, selection: null };

    function park() {
        if (parked.content || !document.body)
            return false;
        releaseSpans();
        typing.on = false;
        takeMutations();
        parked.selection = keptRange();
        const content = document.createDocumentFragment();
        while (document.body.firstChild)
            content.appendChild(document.body.firstChild);
        parked.content = content;
        if (state.observer)
            state.observer.takeRecords();
        return true;
    }

    // The content back where it was, with its selection; the style sheets the page links are read
    // again, as a load would read them, since their files may have changed meanwhile. A big page
    // shows its first screens first, as at its load, unless the selection lies further on.
    // Modified: the document's modified state now (a save in the code view cleared it). The
    // answer: whether a big page's content still waits to come in, and the snapshot.
    function unpark(modified) {
        if (!parked.content || !document.body)
            return null;
        takeMutations();
        state.modified = !!modified;
        document.body.appendChild(parked.content);
        parked.content = null;
        if (!held.length)
            holdTail();
        // Outside the body: the body's own came in again just now.
        for (const sheet of document.querySelectorAll('link[rel~="stylesheet" i], style'))
            if (!document.body.contains(sheet) && (sheet.localName === 'link' || /@import/i.test(sheet.textContent)))
                sheet.parentNode.insertBefore(sheet, sheet.nextSibling);
        if (state.observer)
            state.observer.takeRecords();
        if (parked.selection && !(parked.selection[0].isConnected && parked.selection[2].isConnected))
            releaseHeld(Infinity);
        putBackRange(parked.selection);
        parked.selection = null;
        return { more: held.length > 0, snapshot: snapshot() };
    }

    // Replaces the page by the markup; the page's scripts are not run (the parser marks them).
    function load(markup, options) {
        if (state.observer)
            state.observer.disconnect();
        held.length = 0;
        parked.content = null;
        parked.selection = null;
        // How long each step took, for the benchmark of the switch.
        const times = {};
        let lapStart = performance.now();
        const lap = function (name) {
            const now = performance.now();
            times[name] = now - lapStart;
            lapStart = now;
        };
        const parsed = new DOMParser().parseFromString(markup, 'text/html');
        lap('parse');
        const doc = document;
        // On before the content comes in, so that the page is laid out once, already editable.
        doc.designMode = 'on';
        while (doc.firstChild)
            doc.removeChild(doc.firstChild);
        for (let node = parsed.firstChild; node; node = parsed.firstChild)
            doc.appendChild(doc.adoptNode(node));
        if (!doc.documentElement)
            doc.appendChild(doc.createElement('html'));
        if (!doc.head)
            doc.documentElement.prepend(doc.createElement('head'));
        if (!doc.body)
            doc.documentElement.appendChild(doc.createElement('body'));
        valueless.mark = options.valueless || '';
        valueless.elements = new Set();
        valueless.names = new WeakMap();
        if (valueless.mark && markup.includes(valueless.mark))
            takeValuelessMarks(doc.documentElement, valueless.mark);
        lap('adopt');
        state.layout = options.layout;
        // A page without html, head or body tags is written whole without them.
        state.fragment = options.layout === 'fragment' || options.structure === false;
        state.doctypeMark = options.doctypeMark;
        // The body's content starts at the marker; what the browser put before it came from
        // before the body start tag and goes back there as written.
        const start = options.layout === 'body' ? bodyMarkerChild(options.marker) : null;
        state.held = start !== null;
        state.moved = [];
        if (start) {
            for (let node = doc.body.firstChild; node !== start; node = node.nextSibling)
                state.moved.push(node);
            start.remove();
        } else if (options.layout === 'body') {
            removeMarker(options.marker);
        }
        state.movedHtml = movedContent();
        indexContent(state.moved.length);
        lap('index');
        state.touched = new Map();
        state.childRecords = new Map();
        state.added = new Set();
        state.changedText = new Map();
        state.changedAttributes = new Map();
        state.edgeSpace = new WeakMap();
        state.breaking = false;
        // In a page that writes no tbody, every one is the parser's.
        state.impliedBodies = /<tbody/i.test(markup) ? new Set()
                                                      : new Set(doc.body.getElementsByTagName('tbody'));
        state.complete = removeMarker(options.endMarker);
        lap('endMarker');
        state.outside = outsideBody();
        lap('outside');
        state.bodyAttributes = JSON.stringify(attributesOf(doc.body));
        state.control = null;
        state.modified = false;
        state.changed = false;
        handles.nodes.clear();
        handles.ids = new WeakMap();
        // The steps of the page before are no steps of this one.
        steps.list = [];
        steps.done = 0;
        steps.holder = null;
        steps.open = null;
        steps.joinable = 0;
        pageHistory.edited = false;
        pageHistory.undone = 0;
        // Enter after a heading starts a block like the page's others: a paragraph, unless the page
        // builds its text of divisions only.
        doc.execCommand('defaultParagraphSeparator', false,
                        !doc.body.querySelector('p') && doc.body.querySelector('div') ? 'div' : 'p');
        // The editor's own marks go in before the watch starts: they are no change of the page.
        addMarks(doc.body);
        unshownSpace.clear();
        keepUnshownSpaceApart(doc.body.querySelectorAll(CONTENT_UNSHOWN));
        lap('markers');
        holdTail();
        lap('hold');
        watch();
        state.loadTimes = times;
        return { held: state.held, more: held.length > 0 };
    }

    // A page put in by script has no focused element: the view then takes the keys typed into it
    // and the page types nothing, until a click focuses the editable body. Focusing it as a click
    // does, keeping the caret where it is, lets the keys typed right after a switch into the page.
    function focusContent() {
        if (!document.body || document.querySelector(':focus'))
            return false;
        const selection = getSelection();
        const range = selection.rangeCount ? selection.getRangeAt(0) : null;
        document.body.focus({ preventScroll: true });
        if (range) {
            selection.removeAllRanges();
            selection.addRange(range);
        }
        return true;
    }

    // The first snapshot of a loaded page, asked for in a call of its own: the image loaders of
    // the new content run between the two calls, so the pictures that cannot load are already
    // their fallback boxes when this lays the page out, and the page is laid out once, not twice.
    function loaded() {
        const start = performance.now();
        const info = snapshot();
        state.loadTimes.snapshot = performance.now() - start;
        return info;
    }

    // ---- serialising -------------------------------------------------------------------------

    function serializeNode(node) {
        switch (node.nodeType) {
        case Node.DOCUMENT_TYPE_NODE:
            return state.doctypeMark;
        case Node.COMMENT_NODE:
            return '<!--' + node.data + '-->';
        case Node.ELEMENT_NODE:
            return withValueless(node, () => node.outerHTML);
        default:
            return '';
        }
    }

    function serializeDocument() {
        const parts = [];
        for (const node of document.childNodes) {
            if (state.fragment && node === document.documentElement) {
                for (const child of node.childNodes)
                    parts.push(child === document.head || child === document.body
                                   ? withValueless(child, () => child.innerHTML) : serializeNode(child));
            } else {
                parts.push(serializeNode(node));
            }
        }
        return parts.join('');
    }

    function startTagOf(element) {
        const html = withValueless(element, () => element.cloneNode(false).outerHTML);
        return html.slice(0, html.length - ('</' + element.localName + '>').length);
    }

    // The page as the program rebuilds it: with the body layout held, the edited elements (or,
    // with WholeBody or when they cannot be told, the body's whole content); else the document.
    // Options: see editedElements.
    function serialize(wholeBody, options) {
        // An unchanged page is answered at once: taking the marks out and back would only make
        // the engine lay the page out again before it is emptied.
        releaseSpans();
        typing.on = false;
        takeMutations();
        if (!state.changed)
            return { changed: false };
        finishLoad();
        return withoutMarks(() => serializePage(wholeBody, options));
    }

    function serializePage(wholeBody, options) {
        takeMutations();
        if (!state.changed)
            return { changed: false };
        const body = document.body;
        if (state.layout === 'body' && state.held && body && outsideBody() === state.outside
            && movedContent() === state.movedHtml) {
            const attributes = JSON.stringify(attributesOf(body));
            const edits = wholeBody ? null : editedElements(options);
            return { changed: true, complete: state.complete, held: true,
                     bodyTag: attributes === state.bodyAttributes ? '' : startTagOf(body),
                     edits: edits, names: edits ? state.names : '',
                     body: edits ? '' : bodyContent(state.moved.length), document: '' };
        }
        return { changed: true, complete: state.complete, held: false, bodyTag: '', body: '',
                 document: serializeDocument() };
    }

    // ---- editing -----------------------------------------------------------------------------

    // The browser's format commands take a span without attributes out of the page as if it were
    // a leftover of their own, also where it holds text the command did not touch: bold on one
    // word of <span>Please enter</span> would drop the span, and a style sheet's rule for it, from
    // the rest. While a format command runs, the bare spans at the selection carry an attribute of
    // the editor's, which makes them the author's in the browser's eyes; it comes off right after
    // the command. Neither step is a change of the page.
    // The inline ones also take white space that shows nowhere next to the selection into their new
    // element, and a server block's placeholder before it (bold on "This" of "<p>\n    This" gives
    // "<p><b>\n    This</b>"): to the browser the places in that white space are one with the
    // selection's end. While such a command runs, the elements that hold the selection's ends show
    // their white space as written (an attribute of the editor's, in the same way), which keeps
    // those places apart, so that only what is selected is formatted. Markup pasted over a
    // selection (the tags of Strong, Emphasis or a link around it) is the same case: without it the
    // browser writes the spaces on either side as no-break spaces.
    const KEEP_ATTRIBUTE = 'data-velvor-keep';
    const SPACES_ATTRIBUTE = 'data-velvor-spaces';
    const INLINE_FORMATS = new Set(['bold', 'italic', 'underline', 'strikeThrough', 'subscript', 'superscript',
        'fontName', 'fontSize', 'foreColor', 'backColor', 'hiliteColor', 'createLink',
        'formatBold', 'formatItalic', 'formatUnderline', 'formatStrikeThrough', 'formatSuperscript',
        'formatSubscript', 'formatFontColor', 'formatFontName', 'formatBackColor', 'insertHTML']);
    const FORMAT_COMMANDS = new Set(['bold', 'italic', 'underline', 'strikeThrough', 'subscript', 'superscript',
        'fontName', 'fontSize', 'foreColor', 'backColor', 'hiliteColor', 'removeFormat', 'justifyLeft',
        'justifyCenter', 'justifyRight', 'justifyFull', 'formatBlock', 'indent', 'outdent', 'insertOrderedList',
        'insertUnorderedList', 'createLink', 'unlink']);
    const spansKept = { on: false };

    function isBareSpan(node) {
        return node.nodeType === Node.ELEMENT_NODE && node.localName === 'span' && !node.attributes.length;
    }

    // Command: the command or the input type of the format about to run.
    function keepSpans(command) {
        releaseSpans();
        const range = currentRange();
        if (!range || !document.body)
            return;
        let root = range.commonAncestorContainer;
        if (root.nodeType !== Node.ELEMENT_NODE)
            root = root.parentElement;
        if (!root || !document.body.contains(root))
            return;
        const spaced = [];
        if (INLINE_FORMATS.has(command) && !range.collapsed)
            for (const end of [range.startContainer, range.endContainer]) {
                const holder = end.nodeType === Node.ELEMENT_NODE ? end : end.parentElement;
                if (holder && document.body.contains(holder))
                    spaced.push(holder);
            }
        const spans = [];
        for (let node = root; node && node !== document.body; node = node.parentElement)
            if (isBareSpan(node))
                spans.push(node);
        for (const span of root.getElementsByTagName('span'))
            if (isBareSpan(span) && range.intersectsNode(span))
                spans.push(span);
        if (!spans.length && !spaced.length)
            return;
        takeMutations();
        markSheet();
        for (const span of spans)
            span.setAttribute(KEEP_ATTRIBUTE, '');
        for (const holder of spaced)
            holder.setAttribute(SPACES_ATTRIBUTE, '');
        spansKept.on = true;
        if (state.observer)
            state.observer.takeRecords();
    }

    // Takes the attributes off again, also off the copies the command made of a kept element.
    function releaseSpans() {
        if (!spansKept.on)
            return;
        spansKept.on = false;
        takeMutations();
        for (const name of [KEEP_ATTRIBUTE, SPACES_ATTRIBUTE])
            for (const element of document.querySelectorAll('[' + name + ']'))
                element.removeAttribute(name);
        if (state.observer)
            state.observer.takeRecords();
    }

    // Typing with nothing selected removes nothing of the user's, but the browser takes out white
    // space around the caret that shows nowhere: the content of an element that holds only white
    // space (a canvas, an empty span) and the white space after it. Those removals count as no
    // change, so that the page keeps its bytes there (nothing the page shows came from them).
    const TYPING_INPUTS = new Set(['insertText', 'insertCompositionText']);
    const HTML_SPACE_ONLY = /^[ \t\n\f\r]*$/;
    const typing = { on: false };
    // The browser's undo outlives a load into the same page: what it holds of the page before is no
    // step of this one. Edited: the page was edited since its load; undone: how many undos since the
    // last edit the redo can take back.
    const pageHistory = { edited: false, undone: 0 };

    function noteHistory(inputType) {
        if (inputType === 'historyUndo') {
            ++pageHistory.undone;
        } else if (inputType === 'historyRedo') {
            pageHistory.undone = Math.max(0, pageHistory.undone - 1);
        } else {
            pageHistory.edited = true;
            pageHistory.undone = 0;
        }
    }

    // False for an undo or redo that would reach into the steps of the page before.
    function historyReaches(command) {
        return command === 'undo' ? pageHistory.edited : command === 'redo' ? pageHistory.undone > 0 : true;
    }

    // Records of the browser's removals of white space: whole text nodes of white space that left
    // the page, and white space cut out of a text node with nothing put in.
    function isWhiteSpaceRemoval(record, newText) {
        if (record.type === 'childList')
            return !record.addedNodes.length && record.removedNodes.length > 0
                && Array.from(record.removedNodes).every((node) => node.nodeType === Node.TEXT_NODE
                    && !node.isConnected && HTML_SPACE_ONLY.test(node.data));
        if (record.type !== 'characterData' || record.oldValue === null)
            return false;
        const before = record.oldValue;
        const cut = before.length - newText.length;
        if (cut <= 0)
            return false;
        let at = 0;
        while (at < newText.length && before[at] === newText[at])
            ++at;
        return before.slice(at + cut) === newText.slice(at) && HTML_SPACE_ONLY.test(before.substr(at, cut));
    }

    // For each record of a change of a text or an attribute, the value it left: the old value of
    // the next record of the same text or attribute, else the value now (null for an attribute
    // taken off). Null for the records of child lists.
    function valuesAfter(records) {
        const later = new Map(); // node -> (attribute key, or '' for the text) -> value
        const values = [];
        for (let i = records.length - 1; i >= 0; --i) {
            const record = records[i];
            values[i] = null;
            if (record.type === 'childList')
                continue;
            const node = record.target;
            const key = record.type === 'attributes' ? attributeKey(record) : '';
            if (!later.has(node))
                later.set(node, new Map());
            const known = later.get(node);
            values[i] = known.has(key) ? known.get(key)
                : key ? node.getAttributeNS(record.attributeNamespace, record.attributeName) : node.data;
            known.set(key, record.oldValue);
        }
        return values;
    }

    // White space that the browser took off the start or the end of a text while the user typed in
    // it, where it showed nowhere (a line break between the text and a block): the text is written
    // with it as it was, so that the lines of the page stay as written. The user's own deletions
    // are no typing and take it away for good.
    const EDGE_SPACE = /^[ \t\n\f\r]/;
    const EDGE_SPACE_END = /[ \t\n\f\r]$/;

    // Nothing that shows lies between the node and the edge of a block on that side.
    function atBlockEdge(node, forward) {
        for (let at = node; at && at !== document.body;) {
            let sibling = forward ? at.nextSibling : at.previousSibling;
            while (sibling && (sibling.nodeType === Node.COMMENT_NODE || isMark(sibling)))
                sibling = forward ? sibling.nextSibling : sibling.previousSibling;
            if (sibling)
                return sibling.nodeType === Node.ELEMENT_NODE && (sibling.localName === 'br'
                    || !getComputedStyle(sibling).display.startsWith('inline'));
            at = at.parentNode;
            if (at && at.nodeType === Node.ELEMENT_NODE && !getComputedStyle(at).display.startsWith('inline'))
                return true;
        }
        return true;
    }

    function noteEdgeSpace(record, newText) {
        if (record.type !== 'characterData' || record.oldValue === null || newText === null)
            return;
        const node = record.target;
        const before = record.oldValue;
        const cut = before.length - newText.length;
        const edges = state.edgeSpace.get(node) || {};
        if (before.slice(cut) === newText && edges.lead === undefined)
            edges.lead = atBlockEdge(node, false) ? before.slice(0, cut) : '';
        else if (before.slice(0, newText.length) === newText && edges.trail === undefined)
            edges.trail = atBlockEdge(node, true) ? before.slice(newText.length) : '';
        state.edgeSpace.set(node, edges);
    }

    function withEdgeSpace(node) {
        const edges = state.edgeSpace && state.edgeSpace.get(node);
        let text = node.data;
        if (!edges)
            return text;
        if (edges.lead && !EDGE_SPACE.test(text))
            text = edges.lead + text;
        if (edges.trail && !EDGE_SPACE_END.test(text))
            text += edges.trail;
        if (edges.plainLast && text.endsWith('\u00A0'))
            text = text.slice(0, -1) + ' ';
        return text;
    }

    // The records of the typing just done, without the browser's removals of white space.
    function takeTypingMutations() {
        typing.on = false;
        const records = state.observer ? state.observer.takeRecords() : [];
        const newTexts = valuesAfter(records);
        const kept = records.filter(function (record, i) {
            if (!isWhiteSpaceRemoval(record, newTexts[i]))
                return true;
            noteEdgeSpace(record, newTexts[i]);
            return false;
        });
        if (recordMutations(kept)) {
            state.modified = true;
            state.changed = true;
        }
        updateMarks(records);
    }

    // ---- the program's changes as steps of the page's undo -----------------------------------
    // The browser's undo knows only the edits it made itself. A change the program makes by script
    // (a table row, a layer) becomes one step of it all the same: its mutations are kept, and the
    // browser is given an edit of its own to remember in its place, the step's number put into a
    // mark of the editor's that nobody sees (the mark, like every mark, is no part of the page).
    // When the browser's undo takes the number back, the step's mutations are undone in reverse
    // order; its redo writes the number again, and they are done again. Undoing puts the very nodes
    // back, so the browser's own steps before it find theirs, and so do the page's kept bytes.

    function lastStepDone() {
        return steps.done ? steps.list[steps.done - 1].id : 0;
    }

    // The number is an attribute of an image in an editable part of the mark, which the user
    // cannot reach: the browser can edit it, and no text of the page, selected or copied, holds it.
    function stepNumberMarkup(id) {
        return '<img data-step="' + id + '" alt="">';
    }

    // The number the browser's undo and redo left in the mark; null when it holds none.
    function shownStep(holder) {
        let shown = null;
        for (const image of holder.querySelectorAll('img[data-step]')) {
            const id = Number(image.getAttribute('data-step'));
            if (Number.isInteger(id) && (shown === null || id > shown))
                shown = id;
        }
        return shown;
    }

    // The mark that holds the number; a new one, holding the number now, when the page has none
    // (a load emptied it). It stands before the head, out of the body's way: a selection of the
    // whole page, which would end in it or stop before it, never comes near it.
    function stepsHolder() {
        if (steps.holder && steps.holder.isConnected)
            return steps.holder;
        markSheet();
        const holder = document.createElement(MARK_TAG);
        holder.setAttribute('kind', 'steps');
        holder.setAttribute('contenteditable', 'false');
        const number = document.createElement(MARK_TAG);
        number.setAttribute('kind', 'step');
        number.setAttribute('contenteditable', 'true');
        number.innerHTML = stepNumberMarkup(lastStepDone());
        holder.appendChild(number);
        document.documentElement.insertBefore(holder, document.documentElement.firstChild);
        steps.holder = holder;
        return holder;
    }

    function keptSelection() {
        return { range: keptRange(), control: state.control };
    }

    function putBackSelection(kept) {
        putBackRange(kept.range);
        state.control = kept.control && kept.control.isConnected ? kept.control : null;
    }

    // Puts Nodes into Parent where a record saw them: before Next, or after Previous.
    function putBetween(parent, nodes, previous, next) {
        let before;
        if (next && next.parentNode === parent)
            before = next;
        else if (previous && previous.parentNode === parent)
            before = previous.nextSibling;
        else
            before = previous ? null : parent.firstChild;
        for (const node of nodes)
            parent.insertBefore(node, before);
    }

    function setValue(record, value) {
        if (record.type === 'characterData')
            record.target.data = value === null ? '' : value;
        else if (value === null)
            record.target.removeAttributeNS(record.attributeNamespace, record.attributeName);
        else
            record.target.setAttributeNS(record.attributeNamespace, record.attributeName, value);
        return true;
    }

    // Takes Nodes out of Parent; false when any of them was no longer there.
    function takeOut(parent, nodes) {
        let all = true;
        for (const node of Array.from(nodes)) {
            if (node.parentNode === parent)
                node.remove();
            else
                all = false;
        }
        return all;
    }

    // Undoes or redoes the record; true when the page was as the record left it (or found it).
    function undoRecord(record) {
        if (record.type !== 'childList')
            return setValue(record, record.oldValue);
        const found = takeOut(record.target, record.addedNodes);
        putBetween(record.target, record.removedNodes, record.previousSibling, record.nextSibling);
        return found;
    }

    function redoRecord(record, value) {
        if (record.type !== 'childList')
            return setValue(record, value);
        const found = takeOut(record.target, record.removedNodes);
        putBetween(record.target, record.addedNodes, record.previousSibling, record.nextSibling);
        return found;
    }

    // A copy of what the change tracking knows (see recordMutations), of the state or of a copy.
    function tracking(from) {
        const childRecords = new Map();
        for (const [node, list] of from.childRecords)
            childRecords.set(node, list.slice());
        return { touched: new Map(from.touched), childRecords: childRecords, added: new Set(from.added),
                 changedText: new Map(from.changedText), changedAttributes: new Map(Array.from(from.changedAttributes, ([node, before]) => [node, new Map(before)])),
                 changed: from.changed, version: from.version };
    }

    // The program's changes from here to endStep are one step; with Join, the number of the last
    // step made, they carry that step on when nothing changed the page and no undo or redo came
    // since (a value typed into a field key by key is one step).
    function beginStep(join) {
        finishStep();
        takeMutations();
        const last = steps.list[steps.list.length - 1];
        if (join && last && steps.joinable === join && state.version === last.trackedAfter.version) {
            steps.open = { records: last.records.slice(), before: last.before, tracked: last.trackedBefore, joins: last };
            return true;
        }
        steps.joinable = 0;
        steps.open = { records: [], before: keptSelection(), tracked: tracking(state) };
        return true;
    }

    // Ends the step begun: its number when it changed the page and the browser's undo holds it,
    // else 0. A step the browser would not take stays done, as a change the undo does not reach.
    function endStep() {
        if (!steps.open)
            return 0;
        const step = finishStep();
        if (step.joins)
            return joinedStep(step);
        if (!step.records.length)
            return 0;
        const after = keptSelection();
        const entry = { id: steps.next++, records: step.records, values: valuesAfter(step.records),
                        before: step.before, after: after,
                        trackedBefore: step.tracked, trackedAfter: tracking(state) };
        const number = stepsHolder().firstChild;
        steps.list.length = steps.done;
        steps.list.push(entry);
        steps.done = steps.list.length;
        const range = document.createRange();
        range.selectNodeContents(number);
        selectRange(range);
        const taken = safely(() => document.execCommand('insertHTML', false, stepNumberMarkup(entry.id)), false)
            && shownStep(steps.holder) === entry.id;
        typing.on = false;
        if (!taken) {
            steps.list.pop();
            steps.done = steps.list.length;
            number.innerHTML = stepNumberMarkup(lastStepDone());
        }
        steps.joinable = taken ? entry.id : 0;
        takeMutations();
        putBackSelection(after);
        queuePush();
        return steps.joinable;
    }

    // The step joined takes the records of its carrying on after its own and leaves the page as
    // they did; the browser's undo keeps its one number, so one undo takes back both.
    function joinedStep(step) {
        const entry = step.joins;
        entry.records = step.records;
        entry.values = valuesAfter(step.records);
        entry.after = keptSelection();
        entry.trackedAfter = tracking(state);
        queuePush();
        return entry.id;
    }

    function finishStep() {
        const open = steps.open;
        if (open)
            countMutations(state.observer ? state.observer.takeRecords() : []);
        steps.open = null;
        return open;
    }

    // The mutations of a step undone or done again count as every change does; but when nothing
    // changed the page since the step, or since its undo, and every mutation went back, the page is
    // as it was then, node for node, and so is what the tracking knew then (Known): a page whose
    // every change was undone gives back its own bytes.
    function countStepMutations(known) {
        const records = state.observer ? state.observer.takeRecords() : [];
        if (!known)
            return countMutations(records);
        Object.assign(state, tracking(known));
        updateMarks(records);
    }

    // Brings the steps in line with the number the browser's undo and redo left in the mark:
    // undone down to it, or done again up to it.
    function syncSteps() {
        const holder = steps.holder;
        if (steps.open || steps.syncing || marks.out || !holder || !holder.isConnected)
            return;
        const shown = shownStep(holder);
        if (shown === null || shown === lastStepDone())
            return;
        steps.syncing = true;
        steps.joinable = 0;
        let selection = null;
        try {
            while (steps.done && lastStepDone() > shown) {
                const step = steps.list[--steps.done];
                let exact = state.version === step.trackedAfter.version;
                for (let i = step.records.length - 1; i >= 0; --i)
                    exact = safely(() => undoRecord(step.records[i]), false) && exact;
                countStepMutations(exact ? step.trackedBefore : null);
                selection = step.before;
            }
            while (steps.done < steps.list.length && steps.list[steps.done].id <= shown) {
                const step = steps.list[steps.done++];
                let exact = state.version === step.trackedBefore.version;
                for (let i = 0; i < step.records.length; ++i)
                    exact = safely(() => redoRecord(step.records[i], step.values[i]), false) && exact;
                countStepMutations(exact ? step.trackedAfter : null);
                selection = step.after;
            }
        } finally {
            steps.syncing = false;
        }
        if (selection)
            putBackSelection(selection);
        queuePush();
    }

    function exec(command, value) {
        if (!historyReaches(command))
            return reply(false);
        typing.on = false;
        const element = selectedControl();
        const deleting = command === 'delete' || command === 'forwardDelete';
        if (deleting && isMark(element))
            return reply(deleteMarked(element));
        if (element && !deleting && command !== 'copy' && command !== 'cut')
            state.control = element;
        if (FORMAT_COMMANDS.has(command))
            keepSpans(command);
        // A line break goes before a selection rather than in its place, so that nothing is lost.
        if (command === 'insertLineBreak' && !document.getSelection().isCollapsed)
            document.getSelection().collapseToStart();
        let done = false;
        try {
            done = safely(() => document.execCommand(command, false, value === undefined ? null : value), false);
        } finally {
            releaseSpans();
        }
        return reply(done);
    }

    function paste(markup) {
        keepSpans('insertHTML');
        // The parser puts a tbody into a table written without one; the page gets the table as
        // it was written.
        const bodiesBefore = /<table/i.test(markup) && !/<tbody/i.test(markup)
            ? new Set(document.body.getElementsByTagName('tbody')) : null;
        try {
            return reply(safely(() => document.execCommand('insertHTML', false, markup), false));
        } finally {
            releaseSpans();
            if (bodiesBefore)
                for (const tbody of document.body.getElementsByTagName('tbody'))
                    if (!bodiesBefore.has(tbody) && !tbody.attributes.length)
                        state.impliedBodies.add(tbody);
        }
    }

    // Elements that stand inside text, as a link or strong does; every other one is a block of
    // its own (a paragraph, a heading, a cell ...).
    const TEXT_LEVEL = new Set(['a', 'abbr', 'acronym', 'b', 'bdi', 'bdo', 'big', 'br', 'button', 'canvas', 'cite',
        'code', 'data', 'dfn', 'em', 'embed', 'font', 'i', 'iframe', 'img', 'input', 'kbd', 'label', 'map', 'mark',
        'object', 'q', 's', 'samp', 'select', 'small', 'span', 'strike', 'strong', 'sub', 'sup', 'textarea', 'time',
        'tt', 'u', 'var', 'wbr', MARK_TAG]);

    function blockOf(node) {
        let element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentNode;
        while (element && element !== document.body && TEXT_LEVEL.has(element.localName))
            element = element.parentNode;
        return element;
    }

    // The selection reaches over more than one block: its ends lie in different ones, or it takes
    // in a block of its own.
    function selectionSpansBlocks() {
        const range = currentRange();
        if (!range || range.collapsed || selectedControl())
            return false;
        if (blockOf(range.startContainer) !== blockOf(range.endContainer))
            return true;
        const root = range.commonAncestorContainer;
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT);
        for (let element = walker.nextNode(); element; element = walker.nextNode())
            if (!TEXT_LEVEL.has(element.localName) && range.intersectsNode(element))
                return true;
        return false;
    }

    // The text of the selection that shows as part of a block's content: white space between
    // blocks and the text of script, style and form lists stay out.
    function selectedTexts(range) {
        const texts = [];
        const root = range.commonAncestorContainer;
        const walker = document.createTreeWalker(root.nodeType === Node.TEXT_NODE ? root.parentNode : root,
                                                 NodeFilter.SHOW_TEXT);
        const outsideBlock = (sibling) => !sibling || (sibling.nodeType === Node.ELEMENT_NODE
                                                       && !TEXT_LEVEL.has(sibling.localName));
        for (let text = walker.nextNode(); text; text = walker.nextNode()) {
            if (!range.intersectsNode(text) || !document.body.contains(text) || text.parentNode.closest(MARK_SKIP))
                continue;
            if (!/[^ \t\r\n\f]/.test(text.data) && !TEXT_LEVEL.has(text.parentNode.localName)
                && (outsideBlock(text.previousSibling) || outsideBlock(text.nextSibling)))
                continue;
            texts.push(text);
        }
        return texts;
    }

    // Puts an element of Markup (an empty element, or elements one inside the other, that stand
    // inside text) around each part of the selection that lies in one block, so that the blocks
    // stay as they are. False, with nothing changed, for other markup.
    function wrapParts(markup) {
        const range = currentRange();
        const box = document.createElement('template');
        box.innerHTML = markup;
        let inner = box.content.childNodes.length === 1 ? box.content.firstChild : null;
        while (inner && inner.nodeType === Node.ELEMENT_NODE && TEXT_LEVEL.has(inner.localName)
               && inner.childNodes.length === 1)
            inner = inner.firstChild;
        if (!range || range.collapsed || !inner || inner.nodeType !== Node.ELEMENT_NODE
            || !TEXT_LEVEL.has(inner.localName) || inner.childNodes.length || VOID_ELEMENTS.has(inner.localName))
            return reply(false);
        const model = box.content.firstChild;
        const innermost = (wrapper) => {
            while (wrapper.firstChild)
                wrapper = wrapper.firstChild;
            return wrapper;
        };
        let texts = selectedTexts(range);
        if (!texts.length)
            return reply(false);
        const first = texts[0];
        const last = texts[texts.length - 1];
        const endOffset = range.endOffset;
        if (last === range.endContainer && endOffset < last.data.length)
            last.splitText(endOffset);
        if (first === range.startContainer && range.startOffset > 0)
            texts[0] = first.splitText(range.startOffset);
        texts = texts.filter((text) => text.data.length);
        const chosen = new Set(texts);
        const wholly = (element) => {
            const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
            for (let text = walker.nextNode(); text; text = walker.nextNode())
                if (text.data.length && !chosen.has(text))
                    return false;
            return true;
        };
        // Each text with the text-level elements around it that hold nothing else.
        const units = [];
        for (const text of texts) {
            let unit = text;
            while (unit.parentNode && unit.parentNode !== document.body && TEXT_LEVEL.has(unit.parentNode.localName)
                   && wholly(unit.parentNode))
                unit = unit.parentNode;
            if (units[units.length - 1] !== unit)
                units.push(unit);
        }
        const wrappers = [];
        let run = [];
        const wrapRun = () => {
            if (!run.length)
                return;
            const wrapper = model.cloneNode(true);
            run[0].before(wrapper);
            innermost(wrapper).append(...run);
            wrappers.push(wrapper);
            run = [];
        };
        for (const unit of units) {
            if (run.length && run[run.length - 1].nextSibling !== unit)
                wrapRun();
            run.push(unit);
        }
        wrapRun();
        const wrapped = document.createRange();
        wrapped.setStartBefore(wrappers[0]);
        wrapped.setEndAfter(wrappers[wrappers.length - 1]);
        selectRange(wrapped);
        return reply(true);
    }

    // Markup that stands inside text (a target, a picture, a link with its text) put in at a
    // collapsed caret as it is, inside the caret's element and beside the text around it as
    // written: the browser's own paste splits the element around an empty one, puts a picture at
    // the end of a paragraph after it, and writes the space before it as a no-break space. False,
    // with nothing changed, for other markup or a selection.
    const NO_TEXT_INSIDE = new Set(['table', 'thead', 'tbody', 'tfoot', 'tr', 'colgroup', 'ul', 'ol', 'dl', 'select',
        'optgroup', 'html', 'head', 'frameset']);

    function fitsAtCaret(markup) {
        const range = currentRange();
        if (!range || !range.collapsed || !document.body || !document.body.contains(range.startContainer)
            || (range.startContainer.nodeType === Node.ELEMENT_NODE
                && (VOID_ELEMENTS.has(range.startContainer.localName) || isMark(range.startContainer)))
            || inMark(range.startContainer))
            return null;
        const holder = range.startContainer.nodeType === Node.ELEMENT_NODE ? range.startContainer
                                                                            : range.startContainer.parentElement;
        if (!holder || NO_TEXT_INSIDE.has(holder.localName))
            return null;
        const box = document.createElement('template');
        box.innerHTML = markup;
        const walker = document.createTreeWalker(box.content, NodeFilter.SHOW_ELEMENT);
        for (let element = walker.nextNode(); element; element = walker.nextNode())
            if (!TEXT_LEVEL.has(element.localName) || element.localName === MARK_TAG)
                return null;
        return box.content.childNodes.length ? { range: range, content: box.content } : null;
    }

    function insertAtCaret(markup) {
        const fits = fitsAtCaret(markup);
        if (!fits)
            return reply(false);
        const nodes = Array.from(fits.content.childNodes);
        fits.range.insertNode(fits.content);
        const after = document.createRange();
        after.setStartAfter(nodes[nodes.length - 1]);
        after.collapse(true);
        selectRange(after);
        return reply(true);
    }

    function holdsBlocks(markup) {
        const box = document.createElement('template');
        box.innerHTML = markup;
        return Array.from(box.content.children).some((element) => !TEXT_LEVEL.has(element.localName));
    }

    // The markup's blocks beside the block that holds the caret (in its place when it shows
    // nothing, around a split of it when the caret is inside), as one step of the undo.
    function pasteOwnBlocks(markup, mark) {
        finishLoad();
        beginStep(0);
        const range = currentRange();
        if (!range.collapsed)
            range.deleteContents();
        const box = document.createElement('template');
        box.innerHTML = markup;
        takeValuelessMarks(box.content, mark);
        if (!/<tbody/i.test(markup))
            for (const tbody of box.content.querySelectorAll('tbody'))
                if (!tbody.attributes.length)
                    state.impliedBodies.add(tbody);
        // White space copied around the blocks is no part of them.
        const blank = (node) => node && node.nodeType === Node.TEXT_NODE && !/[^ \t\r\n\f]/.test(node.data);
        while (blank(box.content.firstChild))
            box.content.firstChild.remove();
        while (blank(box.content.lastChild))
            box.content.lastChild.remove();
        const nodes = Array.from(box.content.childNodes);
        const block = blockOf(range.startContainer);
        const shows = (part) => /[^ \t\r\n\f]/.test(part.toString())
            || !!part.cloneContents().querySelector('img,input,select,textarea,button,object,embed,iframe,canvas,br');
        if (!block || block === document.body || !document.body.contains(block) || NO_TEXT_INSIDE.has(block.localName)) {
            range.insertNode(box.content);
        } else {
            const { before, after } = partsAround(block, range);
            if (!shows(before) && !shows(after)) {
                block.replaceWith(box.content);
            } else if (!shows(after)) {
                block.after(box.content);
            } else if (!shows(before)) {
                block.before(box.content);
            } else {
                const tail = block.cloneNode(false);
                tail.append(after.extractContents());
                block.after(box.content, tail);
            }
        }
        const caret = document.createRange();
        caret.setStartAfter(nodes[nodes.length - 1]);
        caret.collapse(true);
        selectRange(caret);
        endStep();
        queuePush();
    }

    function selectedHtml() {
        return plainValueless(markedSelectedHtml());
    }

    // The same with the attributes written without a value holding the mark.
    function markedSelectedHtml() {
        const control = selectedControl();
        if (control && isMark(control)) {
            const target = marks.target.get(control);
            return target ? serializeChild(target) : '';
        }
        if (control)
            return withoutMarks(() => valuelessMarked(control, () => control.outerHTML));
        const range = currentRange();
        if (!range || range.collapsed)
            return '';
        return markupOfRange(range);
    }

    // The selection in characters of the body's text: start (0-based) and length.
    function selectionOffsets() {
        const range = currentRange();
        const body = document.body;
        if (!range || !body)
            return [0, 0];
        const before = document.createRange();
        before.setStart(body, 0);
        before.setEnd(range.startContainer, range.startOffset);
        return [before.toString().length, range.toString().length];
    }

    function collapseSelection(toStart) {
        const selection = document.getSelection();
        const control = selectedControl();
        state.control = null;
        if (control) {
            const range = document.createRange();
            range.setStartAfter(control);
            range.collapse(true);
            selectRange(range);
        } else if (selection && selection.rangeCount) {
            toStart ? selection.collapseToStart() : selection.collapseToEnd();
        }
        return reply(true);
    }

    function caretToStart() {
        const body = document.body;
        if (!body)
            return reply(false);
        const range = document.createRange();
        range.setStart(body, 0);
        range.collapse(true);
        selectRange(range);
        return reply(true);
    }

    function caretAt(x, y) {
        const range = document.caretRangeFromPoint(x, y);
        if (!range)
            return reply(false);
        selectRange(range);
        return reply(true);
    }

    // The place of a right-click, for the visual view's menu: the caret goes there, unless the click
    // is on the selection (or the selected control), which the menu's items then act on.
    function menuAt(x, y) {
        const range = document.caretRangeFromPoint(x, y);
        if (!range)
            return reply(false);
        const selected = currentRange();
        const clicked = document.elementFromPoint(x, y);
        const onSelection = !!selected && !selected.collapsed
            && (selected.isPointInRange(range.startContainer, range.startOffset)
                || !!(state.control && clicked && state.control.contains(clicked)));
        if (!onSelection)
            selectRange(range);
        return reply(true);
    }

    function setBodyAttribute(name, value) {
        if (!document.body)
            return reply(false);
        document.body.setAttribute(name, value);
        return reply(true);
    }

    // ---- elements ----------------------------------------------------------------------------

    function element(id) {
        const node = nodeOf(id);
        return node && node.nodeType === Node.ELEMENT_NODE ? node : null;
    }

    function attribute(id, name) {
        const node = element(id);
        return node && node.hasAttribute(name) ? node.getAttribute(name) : null;
    }

    function setAttribute(id, name, value) {
        const node = element(id);
        if (!node)
            return false;
        if (name.toLowerCase() === 'class')
            node.className = value;
        else
            node.setAttribute(name, value);
        queuePush();
        return true;
    }

    function removeAttribute(id, name) {
        const node = element(id);
        if (!node)
            return false;
        node.removeAttribute(name);
        queuePush();
        return true;
    }

    function styleValue(id, property) {
        const node = element(id);
        return node && node.style ? node.style.getPropertyValue(property) : null;
    }

    function setStyle(id, property, value) {
        const node = element(id);
        if (!node || !node.style)
            return false;
        if (value === null || value === '') {
            node.style.removeProperty(property);
            if (node.style.length === 0 && node.getAttribute('style') !== null && !node.getAttribute('style').trim())
                node.removeAttribute('style');
        } else
            node.style.setProperty(property, value);
        queuePush();
        return true;
    }

    const PROPERTIES = new Set(['innerHTML', 'innerText', 'outerHTML', 'textContent', 'checked', 'value', 'className',
        'tagName', 'id']);

    function property(id, name) {
        const node = element(id);
        if (!node || !PROPERTIES.has(name))
            return null;
        return name === 'innerHTML' || name === 'outerHTML' ? withoutMarks(() => withValueless(node, () => node[name]))
                                                            : node[name];
    }

    function setProperty(id, name, value) {
        const node = element(id);
        if (!node || !PROPERTIES.has(name) || name === 'tagName')
            return false;
        node[name] = value;
        queuePush();
        return true;
    }

    function parentOf(id) {
        const node = element(id);
        return node ? describe(node.parentElement) : null;
    }

    // A new element from markup such as '<input type="button" name="b">' or from a bare tag name.
    function createElement(markup) {
        const text = String(markup).trim();
        if (!text.startsWith('<'))
            return describe(document.createElement(text));
        const template = document.createElement('template');
        template.innerHTML = text;
        return describe(template.content.firstElementChild);
    }

    function replaceChild(parentId, newId, oldId) {
        const parent = element(parentId);
        const fresh = element(newId);
        const old = element(oldId);
        if (!parent || !fresh || !old || old.parentNode !== parent)
            return false;
        parent.replaceChild(fresh, old);
        if (state.control === old)
            selectNode(fresh);
        queuePush();
        return true;
    }

    function selectContents(id) {
        const node = element(id);
        if (!node || typeof node.select !== 'function')
            return false;
        node.select();
        return true;
    }

    function selectElement(id) {
        const node = element(id);
        if (!node)
            return reply(false);
        selectNode(node);
        return reply(true);
    }

    function body() {
        return describe(document.body);
    }

    // ---- spelling and words ------------------------------------------------------------------

    const WORD = /[A-Za-z\u00C0-\u024F]+(?:'[A-Za-z\u00C0-\u024F]+)*/g;

    // Every word of the body's visible text: [text node handle, offset, word].
    function words() {
        const list = [];
        if (!document.body)
            return list;
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
            acceptNode: function (node) {
                const parent = node.parentElement;
                return parent && (parent.closest('script,style,noscript,template,' + MARK_TAG)) ? NodeFilter.FILTER_REJECT
                                                                                     : NodeFilter.FILTER_ACCEPT;
            },
        });
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const text = node.data;
            let match;
            WORD.lastIndex = 0;
            while ((match = WORD.exec(text)) !== null)
                list.push([handleOf(node), match.index, match[0]]);
        }
        return list;
    }

    function selectText(nodeId, offset, length) {
        const node = nodeOf(nodeId);
        if (!node || node.nodeType !== Node.TEXT_NODE || offset + length > node.data.length)
            return reply(false);
        const range = document.createRange();
        range.setStart(node, offset);
        range.setEnd(node, offset + length);
        selectRange(range);
        if (node.parentElement)
            node.parentElement.scrollIntoView({ block: 'nearest' });
        return reply(true);
    }

    // The word at the caret (or the selected text), selected.
    function wordAtSelection() {
        const range = currentRange();
        if (!range)
            return '';
        if (!range.collapsed)
            return range.toString();
        const node = range.startContainer;
        if (node.nodeType !== Node.TEXT_NODE)
            return '';
        const text = node.data;
        let start = range.startOffset;
        let end = start;
        const letter = /[A-Za-z\u00C0-\u024F']/;
        while (start > 0 && letter.test(text[start - 1]))
            --start;
        while (end < text.length && letter.test(text[end]))
            ++end;
        if (start === end)
            return '';
        selectText(handleOf(node), start, end - start);
        queuePush();
        return text.slice(start, end);
    }

    // The page's title, when it differs. InBytes: the program writes it into the page's head as
    // written, which stays outside what the page gives back while the page keeps its shape; the
    // title is then no change of that markup, though the page is modified. Kept tells whether it
    // was taken so.
    function setTitle(title, inBytes) {
        takeMutations();
        if (document.title === title)
            return { done: false, kept: false };
        const kept = !!inBytes && state.layout === 'body' && state.held && outsideBody() === state.outside;
        document.title = title;
        if (kept) {
            state.observer.takeRecords();
            state.outside = outsideBody();
            state.modified = true;
            state.changed = true;
        }
        queuePush();
        return { done: true, kept: kept };
    }

    function replaceSelectionText(text) {
        return exec('insertText', text);
    }

    // ---- events ------------------------------------------------------------------------------

    // A click on an image, rule or form field selects that element as a whole.
    // A click on a check box or radio button only selects it: its checked state is the page's
    // markup, which the property bar changes, not the click.
    document.addEventListener('click', function (event) {
        const target = event.target;
        if (target && target.nodeType === Node.ELEMENT_NODE && (CONTROL_TAGS.has(target.tagName) || isMark(target))) {
            if (target.tagName === 'INPUT' && (target.type === 'checkbox' || target.type === 'radio'))
                event.preventDefault();
            selectNode(target);
            queuePush();
        }
    }, true);
    // Enter in preformatted text breaks its line, as a line end does in the code; the browser's
    // own Enter would close the block there and start another of its kind.
    document.addEventListener('keydown', function (event) {
        if (event.key !== 'Enter' || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey
            || event.isComposing)
            return;
        const range = currentRange();
        const holder = range && (range.startContainer.nodeType === Node.ELEMENT_NODE ? range.startContainer
                                                                                     : range.startContainer.parentElement);
        if (!holder || !holder.closest('pre, listing, xmp') || !document.body.contains(holder))
            return;
        event.preventDefault();
        document.execCommand('insertLineBreak');
    }, true);
    // Backspace at the start of a block that follows a table would take the block apart and leave
    // its content loose after the table; there it does nothing, as at the start of the page. An
    // empty block goes as usual.
    document.addEventListener('keydown', function (event) {
        if (event.key !== 'Backspace' || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey)
            return;
        const range = currentRange();
        if (!range || !range.collapsed)
            return;
        const block = blockOf(range.startContainer);
        if (!block || block === document.body || !document.body.contains(block))
            return;
        // Whether a part of the block shows anything: text, a picture or a control, or (before the
        // caret) a line break.
        const shows = (part, breaks) => part.toString().replace(/[ \t\r\n\f]+/g, '') !== ''
            || !!part.cloneContents().querySelector('img,input,select,textarea,button,object,embed,iframe,canvas'
                                                    + (breaks ? ',br' : ''));
        const before = document.createRange();
        before.setStart(block, 0);
        before.setEnd(range.startContainer, range.startOffset);
        if (shows(before, true))
            return;
        let previous = block.previousSibling;
        while (previous && (previous.nodeType === Node.COMMENT_NODE || isMark(previous)
                            || (previous.nodeType === Node.TEXT_NODE && !/[^ \t\r\n\f]/.test(previous.data))))
            previous = previous.previousSibling;
        if (!previous || previous.nodeType !== Node.ELEMENT_NODE || previous.localName !== 'table')
            return;
        const whole = document.createRange();
        whole.selectNodeContents(block);
        if (shows(whole, false))
            event.preventDefault();
    }, true);
    // A key may select, copy or change more of a big page than is shown, so the rest comes in
    // first; every other edit of the user's (a drop, a fix of the spelling) comes with a
    // beforeinput event first.
    document.addEventListener('keydown', finishLoad, true);
    document.addEventListener('beforeinput', finishLoad, true);
    // The page's undo takes back a word typed or a break made at a time, as the code view's does:
    // the browser would run the typing on as one step across words and paragraph breaks, until the
    // caret moves. Setting the selection anew ends its step.
    const BREAK_INPUTS = new Set(['insertParagraph', 'insertLineBreak']);

    function endTypingStep() {
        const selection = document.getSelection();
        if (!selection || !selection.rangeCount)
            return;
        const range = selection.getRangeAt(0).cloneRange();
        selection.removeAllRanges();
        selection.addRange(range);
    }

    // A break at a space leaves that space at the end of its line, where the browser writes it as a
    // no-break space to show it; the text keeps the plain space it had (which the page shows alike).
    function noteSpacesShown(records) {
        const before = [];
        const now = new Set();
        for (const record of records) {
            if (record.type === 'characterData') {
                before.push(record.oldValue || '');
                now.add(record.target);
            } else if (record.type === 'childList') {
                for (const node of record.removedNodes)
                    if (node.nodeType === Node.TEXT_NODE)
                        before.push(node.data);
                for (const node of record.addedNodes)
                    if (node.nodeType === Node.TEXT_NODE)
                        now.add(node);
            }
        }
        for (const node of now) {
            const text = node.data;
            if (!node.isConnected || !text.endsWith('\u00A0'))
                continue;
            const asWritten = text.slice(0, -1) + ' ';
            if (!before.some((old) => old.startsWith(asWritten)))
                continue;
            const edges = state.edgeSpace.get(node) || {};
            edges.plainLast = true;
            state.edgeSpace.set(node, edges);
        }
    }

    // In the one input listener, after the typing's records are taken: a listener of its own would
    // let the page's observer have them first, the browser's removals of white space among them.
    function afterInput(event) {
        if (state.breaking) {
            takeMutations();
            state.breaking = false;
        }
        if (BREAK_INPUTS.has(event.inputType)
            || (event.inputType === 'insertText' && /[ \t\n\u00A0]$/.test(event.data || '')))
            endTypingStep();
    }

    // A format key of the page's own (Ctrl+B ...) keeps the spans as the format commands do; the
    // input event after it, or any other edit, takes the attribute off.
    document.addEventListener('beforeinput', function (event) {
        if (!historyReaches(event.inputType === 'historyUndo' ? 'undo'
                            : event.inputType === 'historyRedo' ? 'redo' : '')) {
            event.preventDefault();
            return;
        }
        if (event.inputType.startsWith('format'))
            keepSpans(event.inputType);
        else
            releaseSpans();
        const selection = document.getSelection();
        typing.on = TYPING_INPUTS.has(event.inputType) && !!selection && selection.isCollapsed;
        if (typing.on)
            takeMutations();
        if (BREAK_INPUTS.has(event.inputType)) {
            takeMutations();
            state.breaking = true;
            endTypingStep();
        }
    }, true);
    // The page's own undo keys, where they would reach into the page before.
    document.addEventListener('keydown', function (event) {
        if (!(event.ctrlKey || event.metaKey) || event.altKey)
            return;
        const key = event.key.toLowerCase();
        const command = key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' ? 'redo' : '';
        if (command && !historyReaches(command))
            event.preventDefault();
    }, true);
    document.addEventListener('keydown', function (event) {
        const control = event.key === 'Delete' || event.key === 'Backspace' ? selectedControl() : null;
        if (isMark(control)) {
            event.preventDefault();
            deleteMarked(control);
        }
    }, true);
    document.addEventListener('keydown', stepOverBreakMark, true);
    // Blocks copied from a page of the editor's go in as they were copied: the browser's own paste
    // would clean them as foreign markup (event attributes and comments out), split the block at
    // the caret around them and leave an empty one behind.
    document.addEventListener('paste', function (event) {
        const markup = event.clipboardData ? event.clipboardData.getData(OWN_MARKUP) : '';
        if (!markup || !holdsBlocks(markup) || !currentRange())
            return;
        event.preventDefault();
        const mark = event.clipboardData.getData(VALUELESS_MARK);
        // After the paste command, which takes no other edit while it runs.
        queueMicrotask(() => pasteOwnBlocks(markup, mark));
    }, true);
    document.addEventListener('copy', copySelection, true);
    document.addEventListener('cut', copySelection, true);
    // Links and forms do not navigate while the page is edited.
    document.addEventListener('submit', function (event) { event.preventDefault(); }, true);
    document.addEventListener('selectionchange', function () {
        if (state.control && !selectedControl())
            state.control = null;
        queuePush();
    });
    document.addEventListener('input', function (event) {
        noteHistory(event.inputType);
        if (typing.on)
            takeTypingMutations();
        afterInput(event);
        releaseSpans();
        state.modified = true;
        state.changed = true;
        queuePush();
    }, true);

    const api = {
        load: load,
        loadMore: function () { return releaseHeld(SLICE_ELEMENTS); },
        // For the program's own scripts on the page and for printing.
        wholePage: function () { finishLoad(); return true; },
        serialize: serialize,
        snapshot: snapshot,
        modified: function () { takeMutations(); return state.modified; },
        loaded: loaded,
        focusContent: focusContent,
        loadTimes: function () { return state.loadTimes; },
        changed: function () { takeMutations(); return state.changed; },
        setModified: function (on) { takeMutations(); state.modified = !!on; queuePush(); return true; },
        selectedText: function () { return String(document.getSelection() || ''); },
        exec: exec,
        paste: paste,
        selectedHtml: selectedHtml,
        selectionOffsets: selectionOffsets,
        collapseSelection: collapseSelection,
        caretToStart: caretToStart,
        caretAt: caretAt,
        menuAt: menuAt,
        setBodyAttribute: setBodyAttribute,
        body: body,
        attribute: attribute,
        setAttribute: setAttribute,
        removeAttribute: removeAttribute,
        styleValue: styleValue,
        setStyle: setStyle,
        property: property,
        setProperty: setProperty,
        parentOf: parentOf,
        createElement: createElement,
        replaceChild: replaceChild,
        selectContents: selectContents,
        selectElement: selectElement,
        words: words,
        selectText: selectText,
        wordAtSelection: wordAtSelection,
        replaceSelectionText: replaceSelectionText,
        setTitle: setTitle,
        selectionSpansBlocks: selectionSpansBlocks,
        wrapParts: wrapParts,
        fitsAtCaret: function (markup) { return !!fitsAtCaret(markup); },
        insertAtCaret: insertAtCaret,
        showBreaks: showBreaks,
        beginStep: beginStep,
        endStep: endStep,
        park: park,
        unpark: unpark,
    };
    // Calls that need no more of a big page than what is shown; every other call brings in the
    // rest first.
    const SHOWN_PART_ENOUGH = new Set(['load', 'loadMore', 'loaded', 'loadTimes', 'serialize', 'snapshot', 'modified',
                                       'changed', 'setModified', 'selectedText', 'selectionOffsets',
                                       'collapseSelection', 'caretToStart', 'park', 'unpark']);
    for (const name of Object.keys(api)) {
        if (SHOWN_PART_ENOUGH.has(name))
            continue;
        const call = api[name];
        api[name] = function () {
            finishLoad();
            return call.apply(null, arguments);
        };
    }
    window.velvor = api;

    new QWebChannel(qt.webChannelTransport, function (channel) {
        host = channel.objects.visualEditor;
        host.scriptReady();
        queuePush();
    });
})();
