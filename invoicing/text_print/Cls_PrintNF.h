// Cls_PrintNF: a document of fixed-width text lines for a dot-matrix printer with continuous or
// pre-printed forms. The caller fills five line buffers (header and footer of the last page,
// header and footer of the other pages, the detail lines); EndDoc splits the detail into pages
// of DetailRows() lines, puts the right header and footer around each, numbers the pages where
// a header or footer line holds "@PG1", and writes it all, after the printer's ESC/P set-up
// codes, to a port in the printer's code page, lines ended by CR LF, no form feeds.
//
// EndDoc answers whether the whole document reached the port: a port that cannot be opened,
// written or closed answers false (what was written before stays written), so callers never
// report a print that did not happen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "invoicing/text_print/Cls_PrintNF_Lines.h"

class Cls_PrintNF {
 public:
  Cls_PrintNF();

  Cls_PrintNF_Lines& MidHeader() { return *MidHeader_; }
  Cls_PrintNF_Lines& Header() { return *Header_; }
  Cls_PrintNF_Lines& Detail() { return *Detail_; }
  Cls_PrintNF_Lines& MidFooter() { return *MidFooter_; }
  Cls_PrintNF_Lines& Footer() { return *Footer_; }

  // The lines of `sText` split at each CR LF; the last is what follows the last CR LF.
  static std::vector<std::string> Separate_Lines(const std::string& sText);
  int Cols() const { return iCols_; }
  int DetailRows() const { return iLineDetail_; }
  // Prints the document on `sPort` ("LPT1" when the port names this workstation, which the
  // port then holds); true when all of it was written and the port closed.
  bool EndDoc(std::string& sPort);
  // Starts a new document: keeps the set-up, then makes the five sections anew, empty, each
  // iCols wide. LineSpace 2 is one-eighth-inch spacing; eCPI 1 is 10, 2 is 12 characters per
  // inch. Raises -1 for 0 columns or 0 detail lines a page (after keeping the set-up).
  void NewDoc(int iCols, int iLineDetail, bool bFooterFixed, bool bPrintCondensed, long LineSpace,
              bool bPassadaDupla, long eCPI);
  // Detail lines divided by DetailRows(), rounded up; 0 without detail lines.
  int PageCount() const;

  // The bytes EndDoc sends: the whole document as the printer receives it.
  std::string document_bytes() const;

 private:
  std::string control_codes() const;
  void append_section(Cls_PrintNF_Lines& section, int page, int pages, std::string& out,
                      bool& codes_sent) const;

  std::unique_ptr<Cls_PrintNF_Lines> MidHeader_, Header_, Detail_, MidFooter_, Footer_;
  int iCols_ = 0;
  int iLineDetail_ = 0;
  bool bFooterFixed_ = false;
  bool bPrintCondensed_ = false;
  long LineSpace_ = 1;
  bool bPassadaDupla_ = false;
  long eCPI_ = 0;
};
