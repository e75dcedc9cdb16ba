/*
 * Builds a list of candidate components from a chosen file or from pasted cells, and lets the user
 * untick what should stay out. Both sources take the same path: the text becomes lines, look_up
 * resolves them over the session's connection, and show_rows replaces the whole list. The two
 * closing buttons record the answer in sucess_ and hide the form, so the caller can still read
 * marked_rows from the controls afterwards.
 */
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Imp.h"

#include <filesystem>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace products::technical_sheet {

namespace {

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmProduct_FichaTecnica_Imp::frmProduct_FichaTecnica_Imp()
    : ui::Form("frmProduct_FichaTecnica_Imp") {
  SetCaption("Importar produtos filhos");
  tabOrigem.SetTabCaption(0, "Importar CSV");
  tabOrigem.SetTabCaption(1, "Copiar e Colar");
  lblArquivo.SetCaption(
      "Arquivo CSV com uma linha por componente: o código do produto, ponto e vírgula (;) e a "
      "quantidade.");
  lblColar.SetCaption(
      "Cole abaixo as células copiadas da planilha: o código do produto e a quantidade.");
  txtCopiarColar.SetMultiLine(true);
  Criar_Colunas();
  ui::Placement(tabOrigem, 0)
      .wide(lblArquivo)
      .field("Arquivo:", panFilename)
      .buttons({cmdFoto_Abrir});
  ui::Placement(tabOrigem, 1).wide(lblColar).wide(txtCopiarColar);
  ui::Placement(*this).wide(tabOrigem).wide(rptItens).buttons({cmdImportar, cmdFechar});
  cmdFoto_Abrir.Click = [this] { cmdFoto_Abrir_Click(); };
  txtCopiarColar.Change = [this] { txtCopiarColar_Change(); };
  tmrCopiarColar.Tick = [this] { tmrCopiarColar_Timer(); };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// Clears records and columns first, so a repeated call rebuilds the list instead of doubling its
// columns. The column order is a contract with show_rows, which adds items in this order, and with
// marked_rows, which reads items 0, 3 and 4 by number.
void frmProduct_FichaTecnica_Imp::Criar_Colunas() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  rptItens.Columns().Add(0, "Código", 25);
  rptItens.Columns().Add(1, "Descrição", 55);
  rptItens.Columns().Add(2, "UN", 8).SetAlignment(ui::vbCenter);
  ui::ReportColumn& qty = rptItens.Columns().Add(3, "Quantidade", 12);
  qty.SetAlignment(ui::vbRightJustify);
  qty.SetHeaderAlignment(ui::vbRightJustify);
  // Hidden because the user needs the code, not the key; marked_rows returns this key to identify
  // the product.
  rptItens.Columns().Add(4, "prod_pkey", 0).SetVisible(false);
  rptItens.Populate();
}

void frmProduct_FichaTecnica_Imp::show_rows(const std::vector<ListedProduct>& rows) {
  Criar_Colunas();
  for (const ListedProduct& p : rows) {
    ui::ReportRecord& r = rptItens.Records().Add();
    ui::ReportRecordItem& code = r.AddItem(db::Value(p.code));
    code.SetHasCheckbox(true);
    code.SetChecked(true);
    r.AddItem(db::Value(p.description));
    r.AddItem(db::Value(p.unit));
    // The item keeps the unrounded number and only its caption is formatted, with two to six
    // decimals: 2.5 shows two decimals, 0.1234567 is cut to six. marked_rows reads the value, so
    // the display never alters the imported quantity.
    r.AddItem(db::Value(p.qty)).SetCaption(vb::Format(db::Value(p.qty), "#,###,##0.00####"));
    r.AddItem(db::Value(p.key));
  }
  // One repopulation for the whole list.
  rptItens.Populate();
}

void frmProduct_FichaTecnica_Imp::cmdFoto_Abrir_Click() {
  cm.SetFileName("");
  cm.SetFilter("Arquivos CSV (*.csv)|*.csv");
  cm.SetDialogTitle("Informe o arquivo a ser importado...");
  // Cancelling leaves the earlier file name and the listed rows as they were.
  if (!cm.ShowOpen() || vb::Trim(cm.FileName()).empty()) return;
  panFilename.SetCaption(cm.FileName());
  Carregar_Arquivo();
}

void frmProduct_FichaTecnica_Imp::Carregar_Arquivo() {
  const std::string path = vb::Trim(panFilename.Caption());
  if (path.empty()) return warn("Nenhum arquivo foi selecionado para importação.");
  // With an error code the check answers false for a path that cannot be examined, where the other
  // overload would throw.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return warn("O arquivo selecionado não foi localizado.");
  std::vector<ListedLine> lines;
  try {
    // Declared inside the try block, so it is destroyed before the handler shows its message.
    ui::BusyPointer busy;
    lines = read_csv_file(path);
  } catch (const std::exception& e) {
    // A file that cannot be read, or with a bad quantity, lists nothing and says why.
    show_rows({});
    return warn(e.what());
  }
  ui::BusyPointer busy;
  show_rows(look_up(Session().Connection(), lines));
}

void frmProduct_FichaTecnica_Imp::txtCopiarColar_Change() {
  // The first change starts the one-second timer and later ones do not restart it, so the text is
  // parsed one interval after the first change, with whatever the box holds by then.
  if (!tmrCopiarColar.Enabled()) tmrCopiarColar.SetEnabled(true);
}

void frmProduct_FichaTecnica_Imp::tmrCopiarColar_Timer() {
  // Disabled while the text is parsed, so nothing can be typed that the clearing below would lose.
  txtCopiarColar.SetEnabled(false);
  {
    ui::BusyPointer busy;
    show_rows(look_up(Session().Connection(), parse_pasted(txtCopiarColar.Text())));
  }
  // Emptied while the timer still runs, so the change starts no second parse.
  txtCopiarColar.SetText("");
  tmrCopiarColar.SetEnabled(false);
  txtCopiarColar.SetEnabled(true);
}

std::vector<frmProduct_FichaTecnica_Imp::Marked> frmProduct_FichaTecnica_Imp::marked_rows() const {
  std::vector<Marked> out;
  const ui::ReportRows& rows = rptItens.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    // A row without a record behind it has no tick or key to read, so it is passed over.
    if (r == nullptr || !r->Item(0).Checked()) continue;
    out.push_back({r->Item(4).Value().text_or_empty(), r->Item(3).Value().to_double()});
  }
  return out;
}

void frmProduct_FichaTecnica_Imp::cmdImportar_Click() {
  if (rptItens.Records().Count() == 0)
    return warn("Não há nenhum produto para importação na relação.");
  if (marked_rows().empty()) return warn("Não há nenhum item marcado para importação.");
  sucess_ = true;
  Hide();
}

void frmProduct_FichaTecnica_Imp::cmdFechar_Click() {
  // Set back explicitly, because a kept instance may still hold true from an earlier confirmed
  // import.
  sucess_ = false;
  Hide();
}

}  // namespace products::technical_sheet
