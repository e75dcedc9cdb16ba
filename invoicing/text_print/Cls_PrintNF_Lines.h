// Cls_PrintNF_Lines: a block of text lines of one fixed width in which callers place texts at
// given columns, cut, aligned or word-wrapped over several lines, and read the block back line
// by line. It composes text only: the page printer (Cls_PrintNF) pages and prints it, and
// screens that lay out a memo in columns use it alone.
//
// Columns and lines count from 1, in characters (an accented letter is one column). A line is
// made blank, as wide as the column count at that moment, and fields overwrite it in place, so
// it never changes length. Errors carry number -1 and the texts below; a wrapped field that
// runs past the last line raises 9.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Cls_PrintNF_Lines {
 public:
  // Alignment of a field inside its column range.
  static constexpr long kLeft = 1, kCentre = 2, kRight = 3;

  // Writes `sText` from column `iPosition`: aligned to the range up to `iColEndPosition` when
  // that is above 0, on line `iLineSpecific` (0: the current line), after starting a new row
  // when `bNewLine`; with `bWordWrap` split over as many lines as it needs; with
  // `bVerifyChar` control characters (and "ÿ") removed first, line breaks kept when wrapping.
  void AddField(bool bNewLine, int iPosition, std::string_view sText, int iColEndPosition,
                long Position, int iLineSpecific, bool bWordWrap, bool bVerifyChar);
  // The lines `sText` wraps into at most `iMaxLen_Sentence` characters each: whole words joined
  // by one blank, a new line at each CR LF, longer words cut.
  static std::vector<std::string> GetSentences(std::string_view sText, int iMaxLen_Sentence);
  // The words of `sText` (runs of blanks separate them), "\r\n" for each CR LF, words longer
  // than `iWord_MaxLen` (when 1 or more) cut into pieces of that length.
  static std::vector<std::string> GetWords(std::string_view sText, int iWord_MaxLen);
  // The width of lines made from now on; lines already there keep theirs.
  void Cols(int columns) { cols_ = columns; }
  int cols() const { return cols_; }
  std::string GetLine(int iLine) const;
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Appends a blank line; the current line and the wrap count stay.
  void NewLine();

  // Line `iLine` as characters, for the printer; the same checks as GetLine.
  const std::u32string& line_chars(int iLine) const;

 private:
  void write(int line, int column, std::u32string_view text);

  std::vector<std::u32string> lines_;
  int cols_ = 0;
  int current_ = 0;  // the line that takes fields when none is named
  int wraps_ = 0;    // lines the wrapped fields of the current row have used
};
