/*
 * Reads a workbook, a ZIP archive of XML parts, into sheets of text cells. Both public readers
 * open an Archive and pass it to ReadArchive, which follows the package relationships to the
 * workbook part, loads the shared strings and then reads the listed sheets in order. ReadSheet
 * gathers the filled cells in a sparse list and builds the full grid after its size has been
 * checked. Archive counts the uncompressed bytes it hands out, and the limit on cell text, which
 * runs across all sheets, grows with that count. A failure anywhere ends the whole read with one
 * error line.
 */
#include "frame/xlsx/XlsxReader.h"

#include <zip.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "frame/Utf8.h"

namespace xlsx {
namespace {

// ---- small text helpers --------------------------------------------------------------------------

// Element and attribute names are compared without their namespace prefix: writers differ in the
// prefixes they use ("x:row", "r:id"), never in the local names.
const char* LocalName(const char* name) {
    // The result points into the given name, so it lives as long as that name does.
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// The first child element with this local name, or a null node. Null nodes have no children, so
// calls can be nested, as in Child(Child(doc, "worksheet"), "sheetData"), without testing each
// level.
pugi::xml_node Child(pugi::xml_node node, const char* local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(LocalName(c.name()), local) == 0) return c;
    return {};
}

// The attribute counterpart of Child; a null attribute tests as false.
pugi::xml_attribute Attr(pugi::xml_node node, const char* local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(LocalName(a.name()), local) == 0) return a;
    return {};
}

// A value from the file as it appears in an error line: control characters blanked, long values cut.
std::string Shown(const std::string& value) {
    // Counted in bytes. The cut waits for the next character to start, so the result can run a few
    // bytes past this before the dots are added.
    constexpr size_t kMax = 60;
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        // Cut only at the start of a UTF-8 sequence.
        if (out.size() >= kMax && (c & 0xC0) != 0x80) return out + "...";
        out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    }
    return out;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Strips the four XML white-space characters; other blanks, such as a no-break space, stay in the
// text.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsXmlSpace(s[b])) ++b;
    while (e > b && IsXmlSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// All character data directly under a node (pugixml splits text around comments and CDATA).
std::string NodeText(pugi::xml_node node) {
    std::string out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

bool ParseUnsigned(const std::string& text, uint64_t limit, uint64_t& value) {
    // Nineteen digits at most stay below 2^64, so the sum cannot wrap before it is compared with
    // the limit. Leading zeros count towards the nineteen.
    if (text.empty() || text.size() > 19) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value <= limit;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Spreadsheet writers store characters that XML cannot carry (carriage returns, other control
// characters) as "_xHHHH_", and a literal "_x" that would look like one as "_x005F_x...".
std::string DecodeXString(const std::string& s) {
    if (s.find("_x") == std::string::npos) return s;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // An escape is seven characters long, from i to i + 6, so the length test keeps the
        // look-ahead inside the string.
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            uint32_t cp = 0;
            bool hex = true;
            for (size_t k = 2; k < 6; ++k) {
                int h = HexValue(s[i + k]);
                if (h < 0) {
                    hex = false;
                    break;
                }
                cp = cp * 16 + static_cast<uint32_t>(h);
            }
            // Surrogate values are not characters of their own and have no valid UTF-8 form, so
            // such an escape stays as written.
            if (hex && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                AppendUtf8(out, cp);
                // The whole escape is stepped over, so a decoded underscore is not read again:
                // "_x005F_x000D_" becomes the literal text "_x000D_", not a carriage return.
                i += 7;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// The text of one <t> element, with the white-space rule of xml:space.
std::string TextElement(pugi::xml_node t) {
    std::string raw = NodeText(t);
    pugi::xml_attribute space = t.attribute("xml:space");
    // Trimming comes before decoding, so white space written as an escape survives even without
    // "preserve".
    if (!(space && std::strcmp(space.value(), "preserve") == 0)) raw = Trim(raw);
    return DecodeXString(raw);
}

// A string item (<si> of the shared strings or <is> of an inline string): either one <t>, or rich-text
// runs <r><t/></r> joined in order. Phonetic runs (<rPh>) are reading aids, not part of the text.
std::string StringItemText(pugi::xml_node item) {
    std::string out;
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char* n = LocalName(c.name());
        if (std::strcmp(n, "t") == 0) {
            out += TextElement(c);
        } else if (std::strcmp(n, "r") == 0) {
            for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling())
                if (t.type() == pugi::node_element && std::strcmp(LocalName(t.name()), "t") == 0)
                    out += TextElement(t);
        }
    }
    return out;
}

// A number cell's text as written, except that whole numbers lose their fraction and exponent.
std::string NumberText(const std::string& written) {
    std::string s = Trim(written);
    // Validate the XML Schema double syntax before converting: no "nan", "inf" or hexadecimal.
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fracDigits;
    }
    // Text that fails a syntax check is returned trimmed but otherwise unchanged; a malformed
    // number does not fail the sheet.
    if (intDigits + fracDigits == 0) return s;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return s;
    }
    if (i != s.size()) return s;

    std::istringstream in(s);
    // The classic locale keeps the point as decimal separator whatever the process locale is.
    in.imbue(std::locale::classic());
    double v = 0;
    // A value too large for a double, such as "1e999", also stays as written.
    if (!(in >> v) || !std::isfinite(v)) return s;
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53: beyond it doubles skip integers
    // Fractions keep their written digits, so "2.50" stays "2.50", while "1.2E1" is the whole
    // number 12 and becomes "12". The bound also keeps the cast below within range.
    if (v != std::floor(v) || std::fabs(v) >= kExactIntegers) return s;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return buf;
}

// ---- the archive ---------------------------------------------------------------------------------

class Archive {
public:
    // The name serves as the prefix of error lines. One of the Open methods must succeed before
    // Has or Read is called, since both use the handle it sets.
    explicit Archive(std::string name) : name_(std::move(name)) {}
    ~Archive() {
        // The archive is opened for reading, so it is discarded rather than closed, which would be
        // the call that writes changes. The handle is null when opening failed.
        if (zip_) zip_discard(zip_);
    }
    // A copy would hold the same handle, and both destructors would discard it.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool OpenFile(const std::string& path, std::string& error) {
        int code = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (!zip_) {
            zip_error_t e;
            // zip_open gives a bare code, so an error object is built to turn it into text. The
            // text belongs to that object and has to be copied into error before zip_error_fini.
            zip_error_init_with_code(&e, code);
            error = name_ + ": cannot open as a workbook: " + zip_error_strerror(&e);
            zip_error_fini(&e);
            return false;
        }
        return true;
    }

    bool OpenMemory(const void* data, size_t size, std::string& error) {
        if (size == 0) {
            error = name_ + ": empty file";
            return false;
        }
        zip_error_t e;
        zip_error_init(&e);
        // The source refers to the caller's bytes without copying them (the 0 means they are not
        // freed either), so they must stay in place and unchanged while this Archive exists.
        zip_source_t* src = zip_source_buffer_create(data, size, 0, &e);
        if (src) zip_ = zip_open_from_source(src, ZIP_RDONLY, &e);
        if (!zip_) {
            error = name_ + ": cannot open as a workbook: " + zip_error_strerror(&e);
            // A successful open hands the source over to the archive; after a failed one it still
            // belongs to this method and must be freed here.
            if (src) zip_source_free(src);
            zip_error_fini(&e);
            return false;
        }
        zip_error_fini(&e);
        return true;
    }

    bool Has(const std::string& part) const {
        // Case is ignored here and in Read alike, so a part that Has finds is also found by Read
        // when the two spell it differently.
        return zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // Reads a whole part; false with a reason when it is missing, damaged or too large.
    bool Read(const std::string& part, std::string& out, std::string& error) {
        out.clear();
        zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
        if (index < 0) {
            error = name_ + ": missing part " + Shown(part);
            return false;
        }
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!f) {
            error = name_ + ": cannot read part " + Shown(part) + ": " + zip_strerror(zip_);
            return false;
        }
        // Closes the part on every return below, including the error ones.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(f, zip_fclose);
        char buf[1 << 16];
        for (;;) {
            zip_int64_t n = zip_fread(f, buf, sizeof buf);
            if (n < 0) {
                error = name_ + ": damaged part " + Shown(part) + ": " + zip_file_strerror(f);
                return false;
            }
            if (n == 0) break;
            // Sizes in the archive's directory can lie; count what actually comes out.
            if (out.size() + static_cast<size_t>(n) > kMaxPartBytes) {
                error = name_ + ": part " + Shown(part) + " is larger than " +
                        std::to_string(kMaxPartBytes >> 20) + " MiB uncompressed";
                return false;
            }
            // This limit covers all parts together, so many parts that are each within their own
            // limit still cannot add up without end.
            if (total_ + static_cast<size_t>(n) > kMaxTotalBytes) {
                error = name_ + ": workbook is larger than " + std::to_string(kMaxTotalBytes >> 20) +
                        " MiB uncompressed";
                return false;
            }
            out.append(buf, static_cast<size_t>(n));
            // The running total also feeds ReadSheet's limit on cell text through TotalRead.
            total_ += static_cast<size_t>(n);
        }
        return true;
    }

    // Uncompressed bytes read from the archive so far.
    size_t TotalRead() const { return total_; }

    bool ReadXml(const std::string& part, pugi::xml_document& doc, std::string& error) {
        std::string bytes;
        if (!Read(part, bytes, error)) return false;
        // White-space-only text is kept because pugixml drops it by default, and a <t> that holds
        // just preserved spaces would then read as empty. load_buffer copies the bytes, so doc
        // stays valid once they are gone.
        pugi::xml_parse_result r =
            doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
        if (!r) {
            error = name_ + ": part " + Shown(part) + " is not XML: " + r.description() + " at byte " +
                    std::to_string(r.offset);
            return false;
        }
        return true;
    }

    const std::string& Name() const { return name_; }

private:
    std::string name_;
    zip_t* zip_ = nullptr;
    size_t total_ = 0;
};

// ---- package relationships -----------------------------------------------------------------------

std::string Folder(const std::string& part) {
    // The slash is kept so that a file name can be appended directly: "xl/workbook.xml" gives
    // "xl/", and a part at the top level gives an empty text.
    size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target made absolute within the package, "." and ".." resolved; "" when it climbs
// out of the package.
std::string ResolveTarget(const std::string& sourceFolder, const std::string& target) {
    // A leading slash means the package root; anything else is relative to the source part's
    // folder. From "xl/worksheets/", the target "../sharedStrings.xml" drops "worksheets" and
    // gives "xl/sharedStrings.xml".
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
    std::vector<std::string> parts;
    size_t start = 0;
    // The last segment has no slash after it; the end of the path stands in for one, and start
    // then moves past the size and ends the loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string seg = path.substr(start, slash - start);
        if (seg == "..") {
            if (parts.empty()) return "";
            parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        start = slash + 1;
    }
    std::string out;
    for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Relationship types are long URIs whose leading part differs between the two variants of the
// format, so callers compare just the ending.
bool EndsWith(const char* s, const char* suffix) {
    size_t a = std::strlen(s), b = std::strlen(suffix);
    return a >= b && std::strcmp(s + a - b, suffix) == 0;
}

// The target is already a full path within the package, as ResolveTarget returns it.
struct Relationship {
    std::string type, target;
};

// Relationships of a part by id; empty when the part has none.
bool ReadRelationships(Archive& zip, const std::string& part, std::map<std::string, Relationship>& rels,
                       std::string& error) {
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; the empty part
    // name gives "_rels/.rels", those of the package itself.
    std::string relsPart = Folder(part) + "_rels/" + part.substr(Folder(part).size()) + ".rels";
    if (!zip.Has(relsPart)) return true;
    pugi::xml_document doc;
    if (!zip.ReadXml(relsPart, doc, error)) return false;
    for (pugi::xml_node r = Child(Child(doc, "Relationships"), "Relationship"); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || std::strcmp(LocalName(r.name()), "Relationship") != 0) continue;
        // External targets lie outside the archive, so there is no part to read for them.
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) continue;
        std::string target = ResolveTarget(Folder(part), r.attribute("Target").value());
        // A target that is empty or climbs out of the package is left out, so a sheet that names
        // its id later fails as having no part.
        if (target.empty()) continue;
        // When an id repeats, the last entry replaces the earlier ones.
        rels[r.attribute("Id").value()] = {r.attribute("Type").value(), target};
    }
    return true;
}

// ---- sheets --------------------------------------------------------------------------------------

struct CellValue {
    // Both count from 0, unlike the references in the file.
    int row, column;
    std::string text;
};

bool ReadSharedStrings(Archive& zip, const std::string& part, std::vector<std::string>& strings,
                       std::string& error) {
    pugi::xml_document doc;
    if (!zip.ReadXml(part, doc, error)) return false;
    pugi::xml_node sst = Child(doc, "sst");
    // Cells name a string by its position, so an empty item must be added too, or all later
    // indexes would shift.
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling())
        if (si.type() == pugi::node_element && std::strcmp(LocalName(si.name()), "si") == 0)
            strings.push_back(StringItemText(si));
    return true;
}

// What a workbook may unfold into beyond the bytes it holds: a cell names a shared string by a few bytes,
// and a cell far from the others pads every row to its column. Both are kept to a multiple of what the
// archive actually gave, so a small file cannot make the reader allocate gigabytes.
constexpr size_t kTextSlack = size_t{16} << 20;  // cell text bytes always allowed
// After 1 MiB read from the archive, the cells may hold 16 + 8 = 24 MiB of text.
constexpr size_t kTextPerByteRead = 8;           // further cell text bytes per uncompressed byte read
constexpr uint64_t kGridSlack = 65536;           // grid cells always allowed
// A sheet with 100 filled cells may thus span 65536 + 1600 = 67136 grid cells.
constexpr uint64_t kGridPerCell = 16;            // further grid cells per cell with a value

// Fills sheet.rows; sheet.name must be set beforehand because the error lines quote it. textBytes
// is the caller's running total, so the text limit spans all sheets instead of starting afresh
// with each one.
bool ReadSheet(Archive& zip, const std::string& part, const std::vector<std::string>& shared, Sheet& sheet,
               size_t& textBytes, std::string& error) {
    pugi::xml_document doc;
    if (!zip.ReadXml(part, doc, error)) return false;
    const std::string where = zip.Name() + ": sheet '" + Shown(sheet.name) + "': ";
    // Chart sheets and dialog sheets have no cells; they read as empty sheets.
    pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");

    std::vector<CellValue> cells;
    int lastRow = -1;
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element || std::strcmp(LocalName(row.name()), "row") != 0) continue;
        // Without a number or a cell reference, a row follows directly after the one before it;
        // starting from -1, the first such row gets index 0.
        int rowIndex = lastRow + 1;
        if (pugi::xml_attribute r = row.attribute("r")) {
            uint64_t n = 0;
            // Rows are numbered from 1 in the file, so 0 is refused before 1 is subtracted.
            if (!ParseUnsigned(Trim(r.value()), kMaxRows, n) || n == 0) {
                error = where + "bad row number '" + Shown(r.value()) + "'";
                return false;
            }
            rowIndex = static_cast<int>(n - 1);
        } else if (pugi::xml_attribute ref = Attr(Child(row, "c"), "r")) {
            // A row without its number takes the row of its first cell's reference.
            int refRow = 0, refCol = 0;
            if (!ParseCellReference(Trim(ref.value()), refRow, refCol)) {
                error = where + "bad cell reference '" + Shown(ref.value()) + "'";
                return false;
            }
            rowIndex = refRow;
        }
        // Numbers and references are already limited when parsed, so this catches a row that was
        // counted on past the last allowed one.
        if (rowIndex >= kMaxRows) {
            error = where + "more than " + std::to_string(kMaxRows) + " rows";
            return false;
        }
        lastRow = rowIndex;

        // Column counting starts again in every row, so a first cell without a reference lands in
        // column 0.
        int lastCol = -1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || std::strcmp(LocalName(c.name()), "c") != 0) continue;
            int col = lastCol + 1;
            if (pugi::xml_attribute ref = c.attribute("r")) {
                int refRow = 0;
                // Just the column is taken from the reference. The row part must parse but is
                // otherwise ignored: a cell belongs to the row element that encloses it.
                if (!ParseCellReference(Trim(ref.value()), refRow, col)) {
                    error = where + "bad cell reference '" + Shown(ref.value()) + "'";
                    return false;
                }
            }
            if (col >= kMaxColumns) {
                error = where + "more than " + std::to_string(kMaxColumns) + " columns";
                return false;
            }
            lastCol = col;

            // A missing type reads as an empty text and falls through to the last branch, where
            // the value is treated as a number.
            const std::string type = c.attribute("t").value();
            pugi::xml_node v = Child(c, "v");
            std::string text;
            if (type == "s") {
                if (v) {
                    uint64_t index = 0;
                    std::string written = Trim(NodeText(v));
                    // With 3 shared strings the indexes 0 to 2 are accepted. The test against the
                    // size must come before the lookup below, as the index is taken straight from
                    // the file.
                    if (!ParseUnsigned(written, UINT32_MAX, index) || index >= shared.size()) {
                        error = where + "cell " + Shown(c.attribute("r").value()) + " names shared string '" +
                                Shown(written) + "' of " + std::to_string(shared.size());
                        return false;
                    }
                    text = shared[static_cast<size_t>(index)];
                }
            } else if (type == "inlineStr") {
                // Inline text normally stands in <is>; a plain <v> is taken when that element is
                // absent.
                if (pugi::xml_node is = Child(c, "is"))
                    text = StringItemText(is);
                else if (v)
                    text = DecodeXString(NodeText(v));
            } else if (type == "b") {
                std::string written = Trim(NodeText(v));
                // A value other than 1 or 0 is passed on as written.
                text = written == "1" ? "TRUE" : written == "0" ? "FALSE" : written;
            } else if (type == "str") {
                // The string result of a formula is not trimmed, so its outer blanks are kept.
                text = DecodeXString(NodeText(v));
            } else if (type == "e" || type == "d") {
                text = Trim(NodeText(v));
            } else if (v) {
                text = NumberText(NodeText(v));
            }
            // Each use of a shared string counts its full length, since every cell gets its own
            // copy.
            textBytes += text.size();
            if (textBytes > kTextSlack + kTextPerByteRead * zip.TotalRead()) {
                error = where + "its cells hold more text (" + std::to_string(textBytes >> 20) +
                        " MiB) than the workbook's size can account for";
                return false;
            }
            // Empty cells are not stored, so cells that carry just formatting neither widen the
            // grid nor raise the number of cells its limit is based on.
            if (!text.empty()) cells.push_back({rowIndex, col, std::move(text)});
        }
    }

    // The grid reaches from the first row and column to the furthest filled cell: a single value
    // in C5 gives 5 rows by 3 columns.
    int rows = 0, width = 0;
    for (auto& c : cells) {
        rows = std::max(rows, c.row + 1);
        width = std::max(width, c.column + 1);
    }
    // Multiplied in 64 bits, because the product of two ints within their own limits may not fit
    // an int.
    const uint64_t grid = static_cast<uint64_t>(rows) * static_cast<uint64_t>(width);
    // This has to come before the assignment below, which allocates the whole grid at once.
    if (grid > kMaxSheetCells || grid > kGridSlack + kGridPerCell * cells.size()) {
        error =
            where + "too large (" + std::to_string(rows) + " rows by " + std::to_string(width) + " columns)";
        return false;
    }
    // All rows get the same width, with empty texts in the gaps; a sheet without filled cells ends
    // up with no rows.
    sheet.rows.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(width)));
    // A cell given twice keeps its last value, as spreadsheet programs do.
    for (auto& c : cells)
        sheet.rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)] = std::move(c.text);
    return true;
}

bool ReadArchive(Archive& zip, Workbook& out, std::string& error) {
    // Cleared first, then filled sheet by sheet, so after a failure out may hold the sheets that
    // were read before it.
    out.sheets.clear();

    // The package's own relationships name the workbook part; the usual place is the fallback.
    std::string workbookPart;
    std::map<std::string, Relationship> rootRels;
    if (!ReadRelationships(zip, "", rootRels, error)) return false;
    for (auto& [id, rel] : rootRels)
        if (EndsWith(rel.type.c_str(), "/officeDocument")) workbookPart = rel.target;
    // The usual place is also tried when the relationship names a part that the archive does not
    // hold.
    if (workbookPart.empty() || !zip.Has(workbookPart)) workbookPart = "xl/workbook.xml";
    if (!zip.Has(workbookPart)) {
        error = zip.Name() + ": not a workbook (no " + Shown(workbookPart) + ")";
        return false;
    }

    pugi::xml_document wb;
    if (!zip.ReadXml(workbookPart, wb, error)) return false;
    pugi::xml_node root = Child(wb, "workbook");
    if (!root) {
        error = zip.Name() + ": " + workbookPart + " is not a workbook";
        return false;
    }
    std::map<std::string, Relationship> rels;
    if (!ReadRelationships(zip, workbookPart, rels, error)) return false;

    // A workbook without shared strings is accepted and the list stays empty; a cell that then
    // names an index is refused in ReadSheet.
    std::vector<std::string> shared;
    std::string sharedPart;
    for (auto& [id, rel] : rels)
        if (EndsWith(rel.type.c_str(), "/sharedStrings")) sharedPart = rel.target;
    // Covers workbooks that hold the part without listing it among their relationships.
    if (sharedPart.empty() && zip.Has(Folder(workbookPart) + "sharedStrings.xml"))
        sharedPart = Folder(workbookPart) + "sharedStrings.xml";
    if (!sharedPart.empty() && !ReadSharedStrings(zip, sharedPart, shared, error)) return false;

    int position = 0;
    size_t textBytes = 0;
    for (pugi::xml_node s = Child(root, "sheets").first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || std::strcmp(LocalName(s.name()), "sheet") != 0) continue;
        // Raised before use, so the first sheet is number 1 and matches the fallback name
        // "sheet1.xml" below.
        ++position;
        Sheet sheet;
        sheet.name = s.attribute("name").value();
        // The sheet's part comes from its relationship id (the attribute "r:id", whatever the prefix).
        std::string part;
        for (pugi::xml_attribute a = s.first_attribute(); a; a = a.next_attribute()) {
            // The prefix is required, so a plain "id" attribute is not mistaken for the
            // relationship id.
            if (std::strchr(a.name(), ':') && std::strcmp(LocalName(a.name()), "id") == 0) {
                auto it = rels.find(a.value());
                if (it != rels.end()) part = it->second.target;
            }
        }
        // Names are built from the position just when the workbook part has no usable
        // relationships at all. If there are some, an unknown id is an error, since a guessed name
        // could load another sheet's cells under this one's name.
        if (part.empty() && rels.empty())
            part = Folder(workbookPart) + "worksheets/sheet" + std::to_string(position) + ".xml";
        if (part.empty() || !zip.Has(part)) {
            error = zip.Name() + ": sheet '" + Shown(sheet.name) + "' has no part" +
                    (part.empty() ? "" : " (" + Shown(part) + ")");
            return false;
        }
        if (!ReadSheet(zip, part, shared, sheet, textBytes, error)) return false;
        out.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace

// Turns "C5" or "$C$5" into row 4, column 2, both counted from 0. row and column are written on
// success alone, so a caller's defaults survive a failed parse.
bool ParseCellReference(const std::string& ref, int& row, int& column) {
    // Absolute references ("$C$5") appear in some writers' files.
    size_t i = !ref.empty() && ref[0] == '$' ? 1 : 0;
    const size_t lettersStart = i;
    int64_t col = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        // Clearing this bit turns an ASCII lower-case letter into its capital and leaves capitals
        // alone.
        char up = static_cast<char>(ref[i] & ~0x20);
        // Letters are digits from 1 to 26 with no zero: "Z" is 26 and "AA" is 1 * 26 + 1 = 27,
        // which becomes index 26.
        col = col * 26 + (up - 'A' + 1);
        // Tested after each letter, so a long run of letters is refused before col can overflow.
        if (col > kMaxColumns) return false;
        ++i;
    }
    if (i == lettersStart) return false;
    uint64_t r = 0;
    std::string digits = ref.substr(i);
    if (!digits.empty() && digits[0] == '$') digits.erase(0, 1);
    // All that is left must be digits, so trailing characters, a range such as "A1:B2" or a
    // missing row number are refused here.
    if (!ParseUnsigned(digits, kMaxRows, r) || r == 0) return false;
    row = static_cast<int>(r - 1);
    column = static_cast<int>(col - 1);
    return true;
}

bool ReadWorkbook(const std::string& path, Workbook& out, std::string& error) {
    // The path doubles as the name shown in error lines.
    Archive zip(path);
    if (!zip.OpenFile(path, error)) return false;
    return ReadArchive(zip, out, error);
}

bool ReadWorkbookFromMemory(const void* data, std::size_t size, const std::string& name, Workbook& out,
                            std::string& error) {
    // The bytes are needed only during this call: the archive is gone when it returns, and the
    // sheets hold their own copies of the text.
    Archive zip(name);
    if (!zip.OpenMemory(data, size, error)) return false;
    return ReadArchive(zip, out, error);
}

}  // namespace xlsx
