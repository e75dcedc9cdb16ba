/*
 * Converts text files between a code page and the UTF-8 text held in memory, using iconv for the
 * bulk and handling by hand the places where it stops. Writing runs from write_line through write
 * and encode to fwrite; reading runs from read_lines through read_text_file and read_bytes to
 * decode. Both encode and decode call Iconv::convert in a loop: it reports how far it got, the
 * caller deals with the one sequence in the way, and conversion resumes after it. An Origin
 * travels along so that errors can name the line and the file.
 */
#include "platform/vb/textfile.h"

#include <fmt/format.h>
#include <iconv.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb {
namespace {

constexpr long kBadFileNameOrNumber = 52;
constexpr long kPathFileAccessError = 75;

// The flag marks the one encoding whose undefined codes are carried through by hand in decode and
// substitute.
struct Encoding {
  std::string name;  // as iconv takes it, and as messages show it
  bool cp1252 = false;
};

RuntimeError invalid(std::string description) {
  return RuntimeError(kInvalidProcedureCall, std::move(description));
}

// Known aliases to one name; other names go to iconv as they are, once they are plain names:
// a suffix such as "//IGNORE" would make iconv drop characters without a word.
Encoding resolve_encoding(std::string_view name) {
  std::string upper(name);
  // Only ASCII letters are raised, so the result does not depend on the locale: "windows-1252"
  // becomes "WINDOWS-1252" and matches the first alias list.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  const auto is_one_of = [&](std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), upper) != names.end();
  };
  if (is_one_of({"CP1252", "WINDOWS-1252", "WINDOWS1252"})) return {"CP1252", true};
  if (is_one_of({"CP437", "IBM437", "437"})) return {"CP437"};
  if (is_one_of({"UTF-8", "UTF8"})) return {"UTF-8"};
  if (is_one_of({"ISO-8859-1", "ISO8859-1", "LATIN1", "LATIN-1"})) return {"ISO-8859-1"};
  // An empty name fails this test too. A name that passes may still be unknown, which shows only
  // when iconv_open refuses it.
  const bool plain = !upper.empty() && std::all_of(upper.begin(), upper.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
  });
  if (!plain) throw invalid(fmt::format("Codificação de texto desconhecida: \"{}\"", name));
  return {upper};
}

// One iconv conversion, closed on destruction.
class Iconv {
 public:
  Iconv(const Encoding& to, const Encoding& from)
      : cd_(iconv_open(to.name.c_str(), from.name.c_str())) {
    // iconv_open reports failure as -1, not null. Since the constructor throws, the destructor
    // does not run and iconv_close is not given that value.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      // Callers here always have UTF-8 on one side, so the other name is the one iconv does not
      // know.
      const std::string& unknown = to.name == "UTF-8" ? from.name : to.name;
      throw invalid(fmt::format("Codificação de texto desconhecida: \"{}\"", unknown));
    }
  }
  ~Iconv() { iconv_close(cd_); }
  // A copy would close the same descriptor twice.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts `in` onto the end of `out` up to the first sequence it cannot convert (or an
  // incomplete one at the end); returns how many bytes of `in` it consumed.
  std::size_t convert(std::string_view in, std::string& out) {
    // iconv takes a non-const pointer but only advances it; the input bytes are not modified.
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char buffer[4096];
    for (;;) {
      char* out_ptr = buffer;
      std::size_t out_left = sizeof buffer;
      const std::size_t r = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      // Output is kept before the result is examined, because iconv may have converted part of the
      // input before it stopped.
      out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
      if (r != static_cast<std::size_t>(-1)) break;
      // E2BIG only means the buffer is full, so the loop goes round again with an empty one. Other
      // errors mean a sequence that cannot be converted, and in_left then still counts from the
      // start of that sequence.
      if (errno != E2BIG) return in.size() - in_left;
    }
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &out_ptr, &out_left);  // the final shift state, if any
    out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
    return in.size();
  }

  // All or nothing: partial output is discarded, so a replacement text is never used in part.
  std::optional<std::string> convert_all(std::string_view in) {
    std::string out;
    if (convert(in, out) != in.size()) return std::nullopt;
    return out;
  }

 private:
  iconv_t cd_;
};

// Where a text comes from, for messages: the file (if any) and the number of its first line.
struct Origin {
  std::string file;
  long first_line = 1;
};

// Counts the line ends before the offset. With first_line 3 and the text "a\nbc", offset 3 has one
// line end before it and gives "linha 4".
std::string place(const Origin& origin, std::string_view text, std::size_t offset) {
  const long line = origin.first_line + std::count(text.begin(), text.begin() + offset, '\n');
  std::string where = fmt::format("linha {}", line);
  if (!origin.file.empty()) where += fmt::format(" de {}", origin.file);
  return where;
}

bool is_cp1252_gap(unsigned char b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string latin_ascii(std::string_view character) {
  // Built once per thread on first use. If ICU cannot supply it, the pointer stays null and the
  // empty result makes substitute pass over this candidate.
  thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    return U_FAILURE(status) ? nullptr : std::move(t);
  }();
  if (!transliterator) return {};
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(character.data(), static_cast<int32_t>(character.size())));
  transliterator->transliterate(u);
  std::string out;
  u.toUTF8String(out);
  return out;
}

// The bytes that stand for a character the code page has no code for, or raises.
std::string substitute(std::string_view character, char32_t cp, const Encoding& to,
                       Unmappable unmappable, Iconv& cd, const std::string& where) {
  // iconv lacks the five codes CP1252 leaves undefined; Chr gives them as U+0081..., so keep
  // the byte, as Windows does.
  if (to.cp1252 && cp < 0x100 && is_cp1252_gap(static_cast<unsigned char>(cp))) {
    // The range check comes before the cast: without it U+0181 would be cut down to 0x81 and
    // mistaken for one of the gaps.
    return std::string(1, static_cast<char>(cp));
  }
  if (unmappable == Unmappable::Raise) {
    throw invalid(fmt::format("O caractere \"{}\" (U+{:04X}) não existe na codificação {}: {}",
                              character, static_cast<unsigned>(cp), to.name, where));
  }
  // Candidates are tried in order, plain accent removal first. An unchanged candidate is skipped
  // because iconv has already refused it, and the others count only if they convert completely.
  for (const std::string& nearest : {remove_accents(character), latin_ascii(character)}) {
    if (nearest.empty() || nearest == character) continue;
    if (auto bytes = cd.convert_all(nearest)) return *bytes;
  }
  return cd.convert_all("?").value_or("?");
}

std::string encode(std::string_view text, const Encoding& to, Unmappable unmappable, Iconv& cd,
                   const Origin& origin) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  // pos moves past what was converted; if that is not the end, it stands on the character in the
  // way. Each pass consumes at least one byte below, so the loop ends.
  while ((pos += cd.convert(text.substr(pos), out)) < text.size()) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data() + pos);
    // A UTF-8 character has at most four bytes, and the cap also keeps the length within int32_t
    // for a very long text.
    const auto length = static_cast<int32_t>(std::min<std::size_t>(text.size() - pos, 4));
    int32_t used = 0;
    UChar32 cp;
    U8_NEXT(p, used, length, cp);
    // U8_NEXT gives a negative code point for malformed UTF-8, with used covering the bad bytes,
    // so a sequence cut off at the end of the text lands here as well.
    if (cp < 0) {
      if (unmappable == Unmappable::Raise) {
        throw invalid(fmt::format("Texto com UTF-8 inválido: {}", place(origin, text, pos)));
      }
      out += cd.convert_all("?").value_or("?");
    } else {
      out += substitute(text.substr(pos, static_cast<std::size_t>(used)), static_cast<char32_t>(cp),
                        to, unmappable, cd, place(origin, text, pos));
    }
    pos += static_cast<std::size_t>(used);
  }
  return out;
}

std::string decode(std::string_view bytes, const Encoding& from, const Origin& origin) {
  Iconv cd(Encoding{"UTF-8"}, from);
  std::string out;
  // Accented letters grow to two bytes in UTF-8; the extra quarter is only a guess that saves
  // reallocations.
  out.reserve(bytes.size() + bytes.size() / 4);
  std::size_t pos = 0;
  while ((pos += cd.convert(bytes.substr(pos), out)) < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    // Apart from the CP1252 gaps, a byte that iconv refuses is an error, whatever the encoding.
    if (!from.cp1252 || !is_cp1252_gap(b)) {
      throw invalid(fmt::format("Byte 0x{:02X} inválido na codificação {}: {}", b, from.name,
                                place(origin, bytes, pos)));
    }
    // Code points U+0080 to U+00BF are written in UTF-8 as 0xC2 and then the same value, so 0x81
    // becomes C2 81.
    out += static_cast<char>(0xC2);  // U+0081..U+009D, as Chr gives them
    out += static_cast<char>(b);
    ++pos;
  }
  return out;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Any number other than kFileNotFound gets the access error text. An err of 0 leaves out the
// system's message.
RuntimeError file_error(long number, const std::filesystem::path& path, int err = 0) {
  std::string text =
      fmt::format("{}: {}", number == kFileNotFound ? "File not found" : "Path/File access error",
                  path.string());
  if (err != 0) text += fmt::format(" ({})", std::generic_category().message(err));
  return RuntimeError(number, std::move(text));
}

std::string read_bytes(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    const int err = errno;
    // ENOTDIR means that a part of the path is a file and not a folder, so the target cannot exist
    // either.
    if (err == ENOENT || err == ENOTDIR) throw file_error(kFileNotFound, path);
    throw file_error(kPathFileAccessError, path, err);
  }
  std::string bytes;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
  // fread returns 0 both at the end and on failure. A directory can open without error on Linux
  // and fail only here.
  if (std::ferror(file.get())) throw file_error(kPathFileAccessError, path, errno);
  return bytes;
}

}  // namespace

struct TextFileWriter::Impl {
  Impl(const std::filesystem::path& p, const Encoding& e, TextFileOptions o)
      : path(p), encoding(e), options(o), cd(e, Encoding{"UTF-8"}) {}

  std::filesystem::path path;
  Encoding encoding;
  TextFileOptions options;
  Iconv cd;
  File file;
  // Line ends written through this object, so with append the numbers in messages start at the
  // first appended line.
  long lines_written = 0;
};

TextFileWriter::TextFileWriter(const std::filesystem::path& path, std::string_view encoding,
                               TextFileOptions options)
    : impl_(std::make_unique<Impl>(path, resolve_encoding(encoding), options)) {
  // Impl is already built at this point, so an unknown encoding has raised before the file could
  // be created or emptied.
  impl_->file.reset(std::fopen(path.c_str(), options.append ? "ab" : "wb"));
  if (!impl_->file) throw file_error(kPathFileAccessError, path, errno);
}

// Defaulted here and not in the header because unique_ptr needs the complete Impl to destroy it.
TextFileWriter::~TextFileWriter() = default;
TextFileWriter::TextFileWriter(TextFileWriter&&) noexcept = default;
TextFileWriter& TextFileWriter::operator=(TextFileWriter&&) noexcept = default;

// impl_ is null after a move and the file is null after close, and both count as closed.
bool TextFileWriter::is_open() const { return impl_ && impl_->file; }

void TextFileWriter::write(std::string_view text) {
  if (!is_open()) throw RuntimeError(kBadFileNameOrNumber, "Bad file name or number");
  Impl& w = *impl_;
  const Origin origin{w.path.string(), w.lines_written + 1};
  const std::string bytes = encode(text, w.encoding, w.options.unmappable, w.cd, origin);
  // stdio buffers the bytes, so a full disk may show only when the file is closed.
  if (std::fwrite(bytes.data(), 1, bytes.size(), w.file.get()) != bytes.size()) {
    throw file_error(kPathFileAccessError, w.path, errno);
  }
  // Reached only after a successful write, so a call that raised does not shift later line
  // numbers.
  w.lines_written += std::count(text.begin(), text.end(), '\n');
}

void TextFileWriter::write_line(std::string_view text) {
  std::string line(text);
  // The line end joins the text before the single write, so the two succeed or fail in conversion
  // together. The null test lets a moved-from writer reach the error 52 in write.
  line += impl_ && impl_->options.line_end == LineEnd::Lf ? "\n" : "\r\n";
  write(line);
}

void TextFileWriter::close() {
  if (!is_open()) return;
  // Ownership is given up first because fclose ends the stream even when it fails; the deleter
  // must not close it again. A second close does nothing.
  std::FILE* f = impl_->file.release();
  if (std::fclose(f) != 0) throw file_error(kPathFileAccessError, impl_->path, errno);
}

std::string read_text_file(const std::filesystem::path& path, std::string_view encoding) {
  const Encoding from = resolve_encoding(encoding);
  const std::string content = read_bytes(path);
  std::string_view bytes = content;
  // Left in place, the mark would become an invisible character at the start of the first line.
  // UTF-8 input still goes through decode, which checks that it is well formed.
  if (from.name == "UTF-8" && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return decode(bytes, from, Origin{path.string()});
}

std::vector<std::string> read_lines(const std::filesystem::path& path, std::string_view encoding) {
  const std::string text = read_text_file(path, encoding);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t newline = text.find('\n', pos);
    const std::size_t end = newline == std::string::npos ? text.size() : newline;
    // end > pos keeps an empty line from looking at the byte before it. For "a\r\nb", end is 2 and
    // stop is 1, giving "a"; the next pass starts at 3.
    const std::size_t stop = end > pos && text[end - 1] == '\r' ? end - 1 : end;
    lines.emplace_back(text, pos, stop - pos);
    // Without this break, npos + 1 would wrap to 0 and the loop would start over.
    if (newline == std::string::npos) break;
    pos = newline + 1;
  }
  return lines;
}

std::string convert_encoding(std::string_view text, std::string_view from, std::string_view to,
                             Unmappable unmappable) {
  const Encoding source = resolve_encoding(from);
  const Encoding target = resolve_encoding(to);
  const std::string utf8 = source.name == "UTF-8" ? std::string() : decode(text, source, {});
  // Views either the caller's text or utf8, which must therefore outlive the encode call. UTF-8
  // input skips decode and is checked by encode.
  const std::string_view plain = source.name == "UTF-8" ? text : std::string_view(utf8);
  Iconv cd(target, Encoding{"UTF-8"});
  return encode(plain, target, unmappable, cd, {});
}

}  // namespace vb
