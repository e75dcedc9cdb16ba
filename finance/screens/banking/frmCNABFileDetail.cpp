/*
 * Shows the titles of one recorded CNAB file and saves a copy of its stored content to disk. The
 * caller sets the key with CurrentKey, fills the form with Voq_Load and then shows it. The same
 * key later fetches the content when the user asks for the copy.
 */
#include "finance/screens/banking/frmCNABFileDetail.h"

#include <fstream>

#include "core/interop/mod_api.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

namespace finance::banking {

namespace {

// A missing amount gives an empty cell, while an amount of zero is still formatted, so the two can
// be told apart in the list.
std::string standard(const std::optional<vb::Currency>& v) {
  return v ? vb::Format(vb::Variant(*v), "Standard") : std::string();
}

}  // namespace

frmCNABFileDetail::frmCNABFileDetail()
    : ui::Form("frmCNABFileDetail"), store_(Session().Connection()) {
  SetCaption("Detalhes do Arquivo de Cobrança");
  lblHelp.SetCaption(
      "Segue abaixo relação de títulos enviados ou recebidos neste mesmo arquivo de cobrança.");
  lvwCNAB.SetView(ui::lvwReport);
  lvwCNAB.SetFullRowSelect(true);
  // The order here fixes the subitem numbers used in Voq_Load. The title key column has width 0:
  // it travels with each row without being seen.
  const std::pair<const char*, int> columns[] = {
      {"Documento", 1300},   {"Retorno do Banco", 2000}, {"Ocorrência", 2000}, {"Valor Pago", 1000},
      {"Valor Juros", 1000}, {"Valor Multa", 1000},      {"tore_pkey", 0}};
  for (const auto& [text, width] : columns) lvwCNAB.AddColumn(-1, "", text, width);
  cmdRecoverFile.Click = [this] { cmdRecoverFile_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.field("Arquivo", panArquivo).wide(lblHelp).wide(lvwCNAB);
  form.buttons({cmdRecoverFile, cmdFechar});
}

// The list and caption are cleared before the lookup, so a key with no record leaves an empty
// screen and not the previous file's titles.
void frmCNABFileDetail::Voq_Load() {
  Voq_Proc::CenterForm(*this);
  lvwCNAB.ClearItems();
  panArquivo.SetCaption("");
  const std::optional<CnabFileStore::Detail> d = store_.detail(key_);
  if (!d) return;
  panArquivo.SetCaption(d->sent ? "Remessa" : "Retorno");
  for (const CnabFileStore::DetailLine& l : d->lines) {
    // The document fills the first column, and subitems 1 to 6 follow the remaining columns in
    // order.
    ui::ListItem& item = lvwCNAB.AddItem(-1, "", l.document);
    item.SetSubItems(1, l.return_code);
    item.SetSubItems(2, l.occurrence);
    item.SetSubItems(3, standard(l.paid));
    item.SetSubItems(4, standard(l.interest));
    item.SetSubItems(5, standard(l.fine));
    item.SetSubItems(6, l.title_key);
  }
}

void frmCNABFileDetail::cmdRecoverFile_Click() {
  const std::optional<std::string> content = store_.content(key_);
  if (!content) {
    ui::MsgBox("O arquivo não foi encontrado.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Suggests a name from the file's direction and today's date, not the date of the file: a
  // remittance recovered on 5 March 2024 becomes CNAB_Remessa_05032024.txt.
  dlgDialog.SetFileName("CNAB_" + panArquivo.Caption() + "_" +
                        vb::Format(vb::Variant(vb::Date()), "ddmmyyyy") + ".txt");
  dlgDialog.SetFilter("Text Files|*.txt");
  dlgDialog.SetInitDir(mod_API::program_folder().string());
  if (!dlgDialog.ShowSave() || dlgDialog.FileName().empty()) return;
  // Binary mode writes the stored bytes unchanged, with no translation of line ends; an existing
  // file is replaced.
  std::ofstream out(dlgDialog.FileName(), std::ios::binary | std::ios::trunc);
  out << *content;
  // Closed before the stream is tested, so an error in writing out the last buffered data also
  // leads to the failure message.
  out.close();
  ui::MsgBox(out ? "Arquivo salvo em " + dlgDialog.FileName()
                 : "Não foi possível salvar o arquivo. Tente novamente",
             ui::vbOKOnly, core::kAppTitle);
}

}  // namespace finance::banking
