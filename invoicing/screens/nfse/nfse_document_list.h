// The document list of the NFS-e screens: a query bound to the report grid, one column per
// field captioned by its name, with the screen's widths and alignments, the hidden status and
// key columns, each row's status text as its preview line, "PENDENTE" for an internal batch 0,
// the totals in the currency format and summed in the footer, and a "Detalhar" button on
// each row. The count label follows the rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace ui {
class Label;
class ReportControl;
class ReportRow;
class ReportColumn;
class ReportRecordItem;
}  // namespace ui

namespace invoicing::nfse {

struct ListLayout {
  std::vector<int> widths;      // of the visible columns, from the first
  std::vector<int> alignments;  // of the visible columns (-1: left)
  int button_column = 0;        // the issue date, with the "Detalhar" button
  int batch_column = 0;         // the internal batch ("PENDENTE" for 0)
  int total_column = 0;
  int status_column = 0;  // hidden, shown as the preview line
  int key_column = 0;     // hidden
  int checkbox_column = -1;
};

// Fills the grid from `rs` and sets the label to "<n> documentos encontrados...".
void fill_document_list(ui::ReportControl& grid, ui::Label& count, db::Recordset rs,
                        const ListLayout& layout);

// The document key of the grid's first selected row; empty when none.
std::string selected_key(ui::ReportControl& grid, int key_column);

// The viewer of one outgoing document, read-only, installed by the area that owns it; without
// it the screens say that the detail is not available yet.
using DocumentViewer = std::function<void(const std::string& fiou_pkey)>;
DocumentViewer& document_viewer();
// A row's "Detalhar" button: the viewer for the row's key, nothing for an empty key.
void show_document(const ui::ReportRow& row, const ui::ReportRecordItem& item, int key_column);

}  // namespace invoicing::nfse
