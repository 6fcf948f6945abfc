#!/usr/bin/env python3
"""A workbook as a spreadsheet program saves it, made from a CSV sheet: .xlsx
with its texts in a shared-strings table, or .ods; as many of the sheet's rows
as fit in a content of at most MOST bytes unpacked.

Usage: workbook_of.py SHEET.csv OUT.xlsx|OUT.ods MOST
"""
import csv, sys, zipfile
from xml.sax.saxutils import escape
src, out, most = sys.argv[1], sys.argv[2], int(sys.argv[3])
rows = list(csv.reader(open(src, newline='', encoding='utf-8')))
def col(c):
    s = ''
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s
if out.endswith('.xlsx'):
    strings, index, sheet, used = [], {}, [], 0
    for r, row in enumerate(rows):
        cells, new = [], []
        for c, v in enumerate(row):
            if v == '':
                continue
            if v not in index and v not in new:
                new.append(v)
            k = index[v] if v in index else len(strings) + new.index(v)
            cells.append('<c r="%s%d" t="s"><v>%d</v></c>' % (col(c), r + 1, k))
        line = '<row r="%d">%s</row>' % (r + 1, ''.join(cells))
        added = len(line) + sum(len(('<si><t xml:space="preserve">%s</t></si>' % escape(v)).encode()) for v in new)
        if used + added > most - 4096:
            break
        used += added
        for v in new:
            index[v] = len(strings)
            strings.append(v)
        sheet.append(line)
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
        z.writestr('_rels/.rels', '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr('xl/_rels/workbook.xml.rels', '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr('xl/workbook.xml', '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Chargers" sheetId="1" r:id="rId1"/></sheets></workbook>')
        with z.open('xl/sharedStrings.xml', 'w', force_zip64=True) as part:
            part.write(('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">' % (len(strings), len(strings))).encode())
            for v in strings:
                part.write(('<si><t xml:space="preserve">%s</t></si>' % escape(v)).encode())
            part.write(b'</sst>')
        with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as part:
            part.write(b'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
            for line in sheet:
                part.write(line.encode())
            part.write(b'</sheetData></worksheet>')
else:
    ns = 'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
        with z.open('content.xml', 'w', force_zip64=True) as part:
            used = 0
            part.write(('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s><office:body><office:spreadsheet><table:table table:name="Chargers">' % ns).encode())
            for row in rows:
                line = ('<table:table-row>%s</table:table-row>' % ''.join(
                    '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(v) if v else '<table:table-cell/>'
                    for v in row)).encode()
                if used + len(line) > most - 4096:
                    break
                used += len(line)
                part.write(line)
            part.write(b'</table:table></office:spreadsheet></office:body></office:document-content>')
