#include "invoicing/text_print/Cls_PrintNF_Lines.h"

#include "invoicing/text_print/pc_text.h"
#include "platform/vb/error.h"

namespace {

constexpr char32_t kBreakMarker = 8;
const std::u32string kBreakWord = U"\r\n";

[[noreturn]] void fail(const char* description, const char* source = "") {
  throw vb::RuntimeError(-1, description, source);
}

std::u32string trim(std::u32string_view s) {
  const auto first = s.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  const auto last = s.find_last_not_of(U' ');
  return std::u32string(s.substr(first, last - first + 1));
}

std::u32string cleaned(std::u32string text, bool keep_line_breaks) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    const bool control = c >= 1 && c <= 31 && !(keep_line_breaks && (c == U'\r' || c == U'\n'));
    if (!control && c != 0xFF) out += c;
  }
  return out;
}

// Half the free width, halves to the even neighbour: 1 gives 0, 3 gives 2, 5 gives 2.
std::size_t centre_lead(std::size_t free) {
  const std::size_t half = free / 2;
  return (free % 2 == 0 || half % 2 == 1) ? half + (free % 2) : half;
}

std::u32string aligned(const std::u32string& text, int from, int to, long position) {
  const auto width = static_cast<std::size_t>(to - from + 1 > 0 ? to - from + 1 : 0);
  if (position != Cls_PrintNF_Lines::kLeft && position != Cls_PrintNF_Lines::kCentre &&
      position != Cls_PrintNF_Lines::kRight)
    return {};
  if (text.size() >= width)
    return position == Cls_PrintNF_Lines::kRight ? text.substr(text.size() - width)
                                                 : text.substr(0, width);
  const std::size_t free = width - text.size();
  const std::size_t lead = position == Cls_PrintNF_Lines::kLeft    ? 0
                           : position == Cls_PrintNF_Lines::kRight ? free
                                                                   : centre_lead(free);
  return std::u32string(lead, U' ') + text + std::u32string(free - lead, U' ');
}

std::vector<std::u32string> words_of(std::u32string_view source, int max_len) {
  std::vector<std::u32string> words;
  std::u32string text = trim(source);
  if (text.empty()) return words;
  std::u32string marked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
      marked += kBreakMarker;
      ++i;
    } else {
      marked += text[i];
    }
  }
  std::u32string word;
  for (char32_t c : marked) {
    if (c == U' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else if (c == kBreakMarker) {
      words.push_back(word);
      words.push_back(kBreakWord);
      word.clear();
    } else {
      word += c;
      if (max_len >= 1 && word.size() == static_cast<std::size_t>(max_len)) {
        words.push_back(word);
        word.clear();
      }
    }
  }
  if (std::u32string last = trim(word); !last.empty()) words.push_back(last);
  if (!words.empty() && trim(words.back()).empty()) words.pop_back();
  return words;
}

std::vector<std::u32string> sentences_of(std::u32string_view text, int max_len) {
  if (max_len < 1)
    fail("Tamanho máximo especificado para a frase é inválido.",
         "Cls_PrintNF_Lines.GetSentences()");
  const auto limit = static_cast<std::size_t>(max_len);
  std::vector<std::u32string> sentences;
  std::u32string sentence;
  for (const std::u32string& word : words_of(text, max_len)) {
    if (word == kBreakWord) {
      sentences.push_back(trim(sentence));
      sentence.clear();
      continue;
    }
    sentence = trim(sentence + U" " + word);
    while (sentence.size() > limit) {
      const auto space = sentence.rfind(U' ');
      if (space == std::u32string::npos) {
        sentences.push_back(sentence.substr(0, limit));
        sentence = trim(sentence.substr(limit));
      } else {
        sentences.push_back(trim(sentence.substr(0, space + 1)));
        sentence = trim(sentence.substr(space));
      }
    }
  }
  if (std::u32string last = trim(sentence); !last.empty()) sentences.push_back(last);
  return sentences;
}

std::vector<std::string> utf8_all(const std::vector<std::u32string>& items) {
  std::vector<std::string> out;
  out.reserve(items.size());
  for (const std::u32string& s : items) out.push_back(text_print::utf8_text(s));
  return out;
}

}  // namespace

std::vector<std::string> Cls_PrintNF_Lines::GetWords(std::string_view sText, int iWord_MaxLen) {
  return utf8_all(words_of(text_print::decode_text(sText), iWord_MaxLen));
}

std::vector<std::string> Cls_PrintNF_Lines::GetSentences(std::string_view sText,
                                                         int iMaxLen_Sentence) {
  return utf8_all(sentences_of(text_print::decode_text(sText), iMaxLen_Sentence));
}

void Cls_PrintNF_Lines::NewLine() {
  if (cols_ == 0) fail("O número de colunas não foi definido corretamente");
  lines_.emplace_back(static_cast<std::size_t>(cols_ > 0 ? cols_ : 0), U' ');
}

const std::u32string& Cls_PrintNF_Lines::line_chars(int iLine) const {
  if (iLine < 1 || iLine > LineCount()) fail("A linha especificada não é válida");
  return lines_[static_cast<std::size_t>(iLine - 1)];
}

std::string Cls_PrintNF_Lines::GetLine(int iLine) const {
  return text_print::utf8_text(line_chars(iLine));
}

void Cls_PrintNF_Lines::write(int line, int column, std::u32string_view text) {
  if (line < 1 || line > LineCount()) vb::raise(vb::kSubscriptOutOfRange);
  std::u32string& target = lines_[static_cast<std::size_t>(line - 1)];
  const auto start = static_cast<std::size_t>(column - 1);
  if (start >= target.size()) return;
  const std::size_t n = std::min(text.size(), target.size() - start);
  target.replace(start, n, text.substr(0, n));
}

void Cls_PrintNF_Lines::AddField(bool bNewLine, int iPosition, std::string_view sText,
                                 int iColEndPosition, long Position, int iLineSpecific,
                                 bool bWordWrap, bool bVerifyChar) {
  std::u32string text = text_print::decode_text(sText);
  if (bVerifyChar) text = cleaned(std::move(text), bWordWrap);
  if (bNewLine) {
    NewLine();
    current_ = LineCount();
    wraps_ = 0;
  }
  if (iLineSpecific < 0 || iLineSpecific > LineCount()) fail("A linha especificada não é válida");
  if (lines_.empty()) fail("Nenhuma linha foi criada");
  if (current_ == 0) current_ = LineCount();
  if (iPosition < 1 || iPosition > cols_) fail("A posição especificada excede o número de colunas");

  if (!bWordWrap) {
    if (iColEndPosition > 0) text = aligned(text, iPosition, iColEndPosition, Position);
    write(iLineSpecific == 0 ? current_ : iLineSpecific, iPosition, text);
    return;
  }
  const int width = iColEndPosition - iPosition > 0 ? iColEndPosition - iPosition : cols_;
  const std::vector<std::u32string> sentences = sentences_of(text, width);
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    std::u32string sentence = sentences[i];
    if (iColEndPosition > 0) sentence = aligned(sentence, iPosition, iColEndPosition, Position);
    int line = 0;
    if (iLineSpecific == 0) {
      // An empty sentence (two line breaks in a row) keeps a blank line of its own.
      if (k > wraps_) {
        if (wraps_ != 0) NewLine();
        ++wraps_;
      }
      line = current_ + k - 1;
    } else {
      line = iLineSpecific + k - 1;
    }
    write(line, iPosition, sentence);
  }
}
