#!/usr/bin/env python3
"""Hostile workbooks, each of a few kilobytes to a few MiB packed, that unpack
to a text, a nesting, an entity or a count without end; and the cells at the
bounds of what a workbook's cell may hold. tests/tst_cli_workbook_bounds.cpp
runs --fleet on each (its rows named as the cases here) and
bench/hostile_inputs.sh measures it.

Each case is a plain workbook whose parts it replaces, a part a list of byte
strings and iterables of them: the large parts are written a block at a time
and never held.

Usage: hostile_workbooks.py --list          the cases' names, one a line
       hostile_workbooks.py NAME FILE       packs the case NAME into FILE
                                            (.xlsx or .ods, as NAME begins)
"""
import sys
import zipfile

MiB = 1 << 20
MAIN = b'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
RELS = b'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
XH = b'<worksheet xmlns="' + MAIN + b'"><sheetData>'
XT = b'</sheetData></worksheet>'
OH = (b'<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      b'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      b'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
      b'<table:table table:name="Depot">')
OT = b'</table:table></office:spreadsheet></office:body></office:document-content>'
HEADER = b'Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID'


def times(count, unit):
    """`unit` `count` times, about a MiB at a time."""
    block = max(1, MiB // len(unit))
    for done in range(0, count, block):
        yield unit * min(block, count - done)


def each(count, make):
    """make(0) ... make(count - 1), 100,000 at a time."""
    for done in range(0, count, 100000):
        yield b''.join(make(i) for i in range(done, min(count, done + 100000)))


def xrow(r, csv):
    """Row `r` of an .xlsx sheet holding a CSV line's cells as inline texts."""
    return (b'<row r="%d">' % r
            + b''.join(b'<c t="inlineStr"><is><t>' + v + b'</t></is></c>' for v in csv.split(b','))
            + b'</row>')


def orow(csv):
    """A row of an .ods table holding a CSV line's cells."""
    return (b'<table:table-row>'
            + b''.join(b'<table:table-cell><text:p>' + v + b'</text:p></table:table-cell>' for v in csv.split(b','))
            + b'</table:table-row>')


def sheet(*items):
    return {'xl/worksheets/sheet1.xml': [XH, *items, XT]}


def content(*items):
    return {'content.xml': [OH, *items, OT]}


# Entities of entities: each ten of the one before, the last 10^5 KiB.
LAUGHS = (b'<!DOCTYPE d [<!ENTITY a "' + b'x' * 1024 + b'">'
          + b''.join(b'<!ENTITY %c "%s">' % (98 + i, (b'&%c;' % (97 + i)) * 10) for i in range(5)) + b']>')


def row_with_ssid(ssid):
    """The header and one row whose Wi-Fi SSID is `ssid`, as inline texts."""
    return sheet(xrow(1, HEADER),
                 b'<row r="2">' + b''.join(b'<c t="inlineStr"><is><t>%s</t></is></c>' % v
                                           for v in (b'bay', b'No', b'Wi-Fi', b'DHCP', b'None', ssid)) + b'</row>')


CASES = {
    'xlsx: entities of entities': lambda: {
        'xl/worksheets/sheet1.xml': [LAUGHS, XH, b'<row r="1"><c t="inlineStr"><is><t>&f;</t></is></c></row>', XT]},
    'ods: entities of entities': lambda: {'content.xml': [LAUGHS, OH, orow(b'&f;'), OT]},
    'ods: an entity never declared': lambda: content(orow(b'&a;')),
    'ods: 390 million blanks': lambda: content(
        b'<table:table-row><table:table-cell><text:p><text:s text:c="390000000"/></text:p>'
        b'</table:table-cell></table:table-row>'),
    'ods: a run of blanks': lambda: content(
        b'<table:table-row><table:table-cell><text:p>', times(3000000, b'<text:s text:c="100"/>'),
        b'</text:p></table:table-cell></table:table-row>'),
    'xlsx: a 100 MiB value': lambda: sheet(b'<row r="1"><c><v>', times(100 * MiB, b'7'), b'</v></c></row>'),
    'xlsx: a 100 MiB inline text': lambda: sheet(
        b'<row r="1"><c t="inlineStr"><is><t>', times(100 * MiB, b'x'), b'</t></is></c></row>'),
    'xlsx: a value in 100 MiB of CDATA sections': lambda: sheet(
        b'<row r="1"><c><v>', times(100 * 1024, b'<![CDATA[' + b'7' * 1024 + b']]>'), b'</v></c></row>'),
    'xlsx: an inline text of 100 MiB in runs': lambda: sheet(
        b'<row r="1"><c t="inlineStr"><is>', times(100 * 1024, b'<r><t>' + b'x' * 1024 + b'</t></r>'),
        b'</is></c></row>'),
    'ods: a 100 MiB string value': lambda: content(
        b'<table:table-row><table:table-cell office:value-type="string" office:string-value="',
        times(100 * MiB, b'x'), b'"/></table:table-row>'),
    'xlsx: a 60 MiB shared string': lambda: {
        'xl/sharedStrings.xml': [b'<sst xmlns="' + MAIN + b'"><si>',
                                 times(60 * 1024, b'<r><t>' + b'x' * 1010 + b'</t></r>'), b'</si></sst>']},
    'xlsx: a 100 MiB comment': lambda: sheet(b'<!--', times(100 * MiB, b'x'), b'-->'),
    'xlsx: a 100 MiB processing instruction': lambda: sheet(b'<?x ', times(100 * MiB, b'x'), b'?>'),
    'xlsx: a 100 MiB attribute': lambda: sheet(b'<row r="1" x="', times(100 * MiB, b'x'), b'"/>'),
    'xlsx: 40 million nested elements': lambda: sheet(times(40000000, b'<a>')),
    'xlsx: 3 million attributes on a row': lambda: sheet(b'<row', each(3000000, lambda i: b' a%d=""' % i), b'/>'),
    'ods: 40 million empty paragraphs in a cell': lambda: content(
        b'<table:table-row><table:table-cell>', times(40000000, b'<text:p/>'), b'</table:table-cell></table:table-row>'),
    'ods: 20 million empty rows': lambda: content(times(20000000, b'<table:table-row/>')),
    'xlsx: 60 million empty rows': lambda: sheet(times(60000000, b'<row/>')),
    'ods: a row of 64 long cells, repeated': lambda: content(
        b'<table:table-row table:number-rows-repeated="100000"><table:table-cell table:number-columns-repeated="64">'
        b'<text:p><text:s text:c="100000"/></text:p></table:table-cell></table:table-row>'),
    'ods: UTF-16': lambda: {'content.xml': [b'\xff\xfe' + (OH + OT).decode().encode('utf-16-le')]},
    'ods: another encoding declared': lambda: {
        'content.xml': [b'<?xml version="1.0" encoding="Shift_JIS"?>', OH, OT]},
    # A cell of 128 KiB, its references counted as what they stand for, and a byte more.
    'xlsx value at the limit': lambda: row_with_ssid(b'x' * 131072),
    'xlsx value past the limit': lambda: row_with_ssid(b'x' * 131073),
    'ods references at the limit': lambda: content(orow(HEADER), orow(b'bay,No,Wi-Fi,DHCP,None,' + b'&amp;' * 131072)),
}


def plain_parts(path):
    """A plain workbook of no rows, as the file's ending says."""
    if path.endswith('.xlsx'):
        return {'xl/workbook.xml': [b'<workbook xmlns="' + MAIN + b'" xmlns:r="' + RELS + b'"><sheets>'
                                    b'<sheet name="Depot" sheetId="1" r:id="rId1"/></sheets></workbook>'],
                'xl/_rels/workbook.xml.rels': [
                    b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                    b'<Relationship Id="rId1" Type="' + RELS + b'/worksheet" Target="worksheets/sheet1.xml"/>'
                    b'<Relationship Id="rId2" Type="' + RELS + b'/sharedStrings" Target="sharedStrings.xml"/>'
                    b'</Relationships>'],
                'xl/sharedStrings.xml': [b'<sst xmlns="' + MAIN + b'"/>'],
                'xl/worksheets/sheet1.xml': [XH, XT]}
    return {'mimetype': [b'application/vnd.oasis.opendocument.spreadsheet'], 'content.xml': [OH, OT]}


def pieces(items):
    for item in items:
        if isinstance(item, bytes):
            yield item
        else:
            yield from pieces(item)


def pack(name, path):
    parts = plain_parts(path)
    parts.update(CASES[name]())
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        for part, items in parts.items():
            with z.open(part, 'w', force_zip64=True) as out:
                for piece in pieces(items):
                    out.write(piece)


if __name__ == '__main__':
    if sys.argv[1:] == ['--list']:
        print('\n'.join(CASES))
    elif len(sys.argv) == 3 and sys.argv[1] in CASES:
        pack(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
