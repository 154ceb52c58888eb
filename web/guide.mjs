// The builder's guide as a page of the site: docs/vejledning.md turned into
// HTML. The guide keeps to headings, paragraphs, lists and bold, and that is
// all this reads; its first heading is the page's title.
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const inline = (text) => escape(text).replace(/\*\*(.+?)\*\*/g, '<strong>$1</strong>');

export function guideHtml(markdown) {
    const out = [];
    let title = '';
    let paragraph = [];
    let list = null; // { tag, items: [[line, …], …] }
    const flush = () => {
        if (paragraph.length)
            out.push(`<p>${inline(paragraph.join(' '))}</p>`);
        paragraph = [];
        if (list)
            out.push(`<${list.tag}>${list.items.map((item) => `<li>${inline(item.join(' '))}</li>`).join('\n')}</${list.tag}>`);
        list = null;
    };
    for (const line of markdown.split('\n')) {
        const heading = /^(#{1,3}) (.*)$/.exec(line);
        const bullet = /^- (.*)$/.exec(line);
        const numbered = /^\d+\. (.*)$/.exec(line);
        if (heading) {
            flush();
            const level = heading[1].length;
            if (level === 1)
                title = heading[2];
            out.push(`<h${level}>${inline(heading[2])}</h${level}>`);
        } else if (bullet || numbered) {
            const tag = bullet ? 'ul' : 'ol';
            if (paragraph.length || (list && list.tag !== tag))
                flush();
            list ??= { tag, items: [] };
            list.items.push([(bullet ?? numbered)[1]]);
        } else if (!line.trim()) {
            flush();
        } else if (list && /^\s+/.test(line)) {
            list.items.at(-1).push(line.trim());
        } else {
            if (list)
                flush();
            paragraph.push(line.trim());
        }
    }
    flush();
    return `<!doctype html>
<html lang="da">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escape(title)}</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<main class="guide">
${out.join('\n')}
</main>
</body>
</html>
`;
}
