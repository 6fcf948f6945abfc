// The fixed XML of the workbooks --to-fleet writes, laid out here one
// element a line; unindented() joins the lines as they are written, a
// part's last line ended. The
// sheet's own part is written around its rows: its head, with the sheet's
// width filled in (%1; %2 the columns past it, where there are any), and
// its tail.
#pragma once

#include <QByteArray>
#include <string_view>

namespace cli::fixed_xml {

// A text without its line breaks and the indentation after each, but for
// the one that ends it.
QByteArray unindented(std::string_view laidOut);

// .xlsx ------------------------------------------------------------------

inline constexpr std::string_view kXlsxContentTypes = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
  <Default Extension="xml" ContentType="application/xml"/>
  <Override PartName="/xl/workbook.xml"
   ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
  <Override PartName="/xl/worksheets/sheet1.xml"
   ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
  <Override PartName="/xl/styles.xml"
   ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>
)";

inline constexpr std::string_view kXlsxPackageRelationships = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Id="rId1"
   Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"
   Target="xl/workbook.xml"/>
</Relationships>
)";

inline constexpr std::string_view kXlsxWorkbookRelationships = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Id="rId1"
   Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"
   Target="worksheets/sheet1.xml"/>
  <Relationship Id="rId2"
   Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"
   Target="styles.xml"/>
</Relationships>
)";

inline constexpr std::string_view kXlsxWorkbook = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
  <sheets>
    <sheet name="Chargers" sheetId="1" r:id="rId1"/>
  </sheets>
</workbook>
)";

// Style 1 formats a cell as text ("@", number format 49): what is typed
// into it stays text too.
inline constexpr std::string_view kXlsxStyles = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
  <fonts count="1">
    <font>
      <sz val="11"/>
      <name val="Calibri"/>
    </font>
  </fonts>
  <fills count="1">
    <fill>
      <patternFill patternType="none"/>
    </fill>
  </fills>
  <borders count="1">
    <border/>
  </borders>
  <cellStyleXfs count="1">
    <xf numFmtId="0"/>
  </cellStyleXfs>
  <cellXfs count="2">
    <xf numFmtId="0"/>
    <xf numFmtId="49" applyNumberFormat="1"/>
  </cellXfs>
  <cellStyles count="1">
    <cellStyle name="Normal" xfId="0" builtinId="0"/>
  </cellStyles>
</styleSheet>
)";

// The columns written are wide; every other is text too.
inline constexpr std::string_view kXlsxSheetHead = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
  <cols>
    <col min="1" max="%1" width="24" style="1" customWidth="1"/>%2
  </cols>
  <sheetData>)";
// A sheet's standard width.
inline constexpr std::string_view kXlsxOtherColumns = R"(
    <col min="%1" max="%2" width="9.140625" style="1"/>)";
inline constexpr std::string_view kXlsxSheetTail = R"(
  </sheetData>
</worksheet>
)";

// .ods -------------------------------------------------------------------

inline constexpr std::string_view kOdsManifest = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
  <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
  <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

// The cells' style formats them as text ("@"): what is typed into them
// stays text too.
inline constexpr std::string_view kOdsContentHead = R"(
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" office:version="1.2">
  <office:automatic-styles>
    <number:text-style style:name="N100">
      <number:text-content/>
    </number:text-style>
    <style:style style:name="co1" style:family="table-column">
      <style:table-column-properties style:column-width="4.5cm"/>
    </style:style>
    <style:style style:name="co2" style:family="table-column">
      <style:table-column-properties style:column-width="2.258cm"/>
    </style:style>
    <style:style style:name="ce1" style:family="table-cell" style:data-style-name="N100"/>
  </office:automatic-styles>
  <office:body>
    <office:spreadsheet>
      <table:table table:name="Chargers">
        <table:table-column table:style-name="co1" table:number-columns-repeated="%1"
         table:default-cell-style-name="ce1"/>%2)";
// Every other column of the sheet is text too, in a sheet's standard width.
inline constexpr std::string_view kOdsOtherColumns = R"(
        <table:table-column table:style-name="co2" table:number-columns-repeated="%1"
         table:default-cell-style-name="ce1"/>)";
inline constexpr std::string_view kOdsContentTail = R"(
      </table:table>
    </office:spreadsheet>
  </office:body>
</office:document-content>
)";

} // namespace cli::fixed_xml
