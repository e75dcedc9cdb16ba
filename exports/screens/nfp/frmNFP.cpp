/*
 * Drives a two-tab screen that picks notes and writes them to a text file. Choosing a layout sets
 * the file name and folder and opens the second tab; entering that tab checks the choices and
 * rebuilds the list from rows that build_selection prepares under the key kept in selection_.
 * Changes to check marks and to the inclusion or rectification text are stored in those rows as
 * they happen, so cmdGerar_Click gives the exporter the key and no list of notes. The counts and
 * totals are worked out from the list itself. Closing the form drops the rows.
 */
#include "exports/screens/nfp/frmNFP.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/nfp/Cls_NFP_Mod1.h"
#include "exports/nfp/Cls_NFP_Mod2.h"
#include "exports/nfp/nfp_store.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace exports::nfp {
namespace {

constexpr const char* kLayoutMod1 = "MODELO 1 OU 1A - PORTARIA CAT 102/07, DE 09/11/2007";
constexpr const char* kLayoutMod2 = "SÉRIE D - VENDA A CONSUMIDOR MODELO 2";
constexpr const char* kNoSeries = "Selecione a série interna para filtro primeiro.";
constexpr const char* kNoMod2Series = "Aponte corretamente a série de seu documento fiscal.";
constexpr const char* kHelp =
    "ATENÇÃO! Os documentos cancelados NÃO SERÃO transmitidos. Caso um documento já transmitido "
    "à Secretaria da Fazenda seja posteriormente cancelado, será necessário seu cancelamento "
    "junto ao Sistema Eletrônico da Secretaria da Fazenda na Internet, conforme descrito no "
    "Artigo 11 da Portaria CAT-85, de 04/09/2007 ou possíveis alterações publicadas em Portarias "
    "futuras. (Mais informações em www.nfp.fazenda.sp.gov.br)";
constexpr const char* kListHelp =
    "ATENÇÃO! Marque/Desmarque as notas que deseja transmitir. Efetue duplo-clique sobre as que "
    "deseja alternar entre INCLUSÃO e RETIFICAÇÃO, com exceção das notas canceladas.";
// Sub-items of a listed document.
constexpr int kTotal = 7;
// Both numbers index the columns added in the constructor, counting from 0 at "Função": "Total" is
// 7 and "fiou_pkey" is 9. Moving or inserting a column there means changing them, and the literal
// indexes 1 to 6 in rebuild_list.
constexpr int kKey = 9;

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// The series key of an entry "key - NAME".
std::string series_key(const ui::ComboBox& combo) {
  // ListIndex is -1 while nothing is chosen; the key is then empty.
  if (combo.ListIndex() < 0) return {};
  const std::string& entry = combo.List(combo.ListIndex());
  // The first " - " ends the key, so a name may itself contain a dash: "1 - LOJA - CENTRO" gives
  // "1". An entry without the separator is taken whole.
  const std::size_t dash = entry.find(" - ");
  return vb::Trim(dash == std::string::npos ? entry : entry.substr(0, dash));
}

std::string currency(vb::Currency c) { return vb::Format(vb::Variant(c), "Currency"); }

// A total shown in the list, read back.
vb::Currency shown_amount(const std::string& text) {
  // Dots are dropped as thousands separators and the comma becomes the decimal point: "1.234,56"
  // is parsed as "1234.56". Text that does not parse counts as zero, so one odd cell does not stop
  // the sum.
  std::string plain;
  for (char ch : text)
    if (ch != '.') plain += ch == ',' ? '.' : ch;
  return vb::Currency::parse(plain).value_or(vb::Currency());
}

}  // namespace

frmNFP::frmNFP() : ui::Form("frmNFP") {
  SetCaption(
      "Nota Fiscal Paulista (Layout Versão 1.00) - Modelo 1 ou 1-A e Venda a Consumidor Modelo 2");
  lblAjuda.SetCaption(kHelp);
  lblAjuda_Lista.SetCaption(kListHelp);
  txtSubserie.SetMaxLength(6);
  lvwNotas.SetView(ui::lvwReport);
  lvwNotas.SetCheckboxes(true);
  lvwNotas.SetFullRowSelect(true);
  // The order here fixes the sub-item numbers used when the list is filled and read. The last two
  // columns have width 0: the user does not see them, but "fiou_pkey" carries the key that links a
  // line to its selection row and to the document viewer.
  for (const auto& [caption, width] : std::vector<std::pair<const char*, int>>{{"Função", 1500},
                                                                               {"Número", 1000},
                                                                               {"Emissão", 1100},
                                                                               {"CFOP", 700},
                                                                               {"Cliente", 3000},
                                                                               {"UF", 500},
                                                                               {"Situação", 1100},
                                                                               {"Total", 1300},
                                                                               {"justificativa", 0},
                                                                               {"fiou_pkey", 0}})
    lvwNotas.AddColumn(-1, {}, caption, width);
  tbrNFP.AddButton(-1, "Detalhes", "Detalhes", ui::tbrDefault, "Detalhes");
  lay_out();

  // The handlers capture this; the controls they are attached to are members of the same form.
  cboLayout.Click = [this] { cboLayout_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  tabNFP.TabClick = [this](int previous) { tabNFP_Click(previous); };
  lvwNotas.ItemCheck = [this](ui::ListItem& item) { lvwNotas_ItemCheck(item); };
  lvwNotas.DblClick = [this] { lvwNotas_DblClick(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdInclusao.Click = [this] { cmdInclusao_Click(); };
  cmdRetificacao.Click = [this] { cmdRetificacao_Click(); };
  chkNCM.Click = [this] { chkNCM_Click(); };
  chkTelefone.Click = [this] { chkTelefone_Click(); };
  cmdGerar.Click = [this] { cmdGerar_Click(); };
  tbrNFP.ButtonClick = [this](ui::ToolbarButton& b) { tbrNFP_ButtonClick(b); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmNFP::lay_out() {
  tabNFP.SetTabCaption(0, "&Seleção");
  tabNFP.SetTabCaption(1, "&Detalhes e Geração");
  ui::Placement(*this).wide(tabNFP).buttons({cmdGerar, cmdSair});
  ui::Placement choice(tabNFP, 0);
  choice.wide(fraLayout);
  choice.row().field(fraPeriodo).field(fraSerie_Interna);
  choice.wide(fraMovimentos).wide(fraLocal);
  choice.row().field(fraSerie).field(fraSubSerie);
  choice.wide(lblAjuda);
  ui::Placement(fraLayout).field(cboLayout);
  ui::Placement(fraPeriodo).row().field(dtpInicio).field(lblA, dtpFinal);
  ui::Placement(fraSerie_Interna).field(cboSerie_Interna);
  ui::Placement(fraMovimentos).field(optMoviment_Todos).field(optMovimento_Venda);
  panPath.SetAlignment(ui::vbLeftJustify);
  ui::Placement(fraLocal).wide(panPath).buttons({cmdBrowse});
  ui::Placement(fraSerie).field(cboSerie);
  ui::Placement(fraSubSerie).field(txtSubserie);
  ui::Placement list(tabNFP, 1);
  list.wide(tbrNFP).wide(lvwNotas).wide(lblAjuda_Lista).wide(fraOpcoes);
  list.row()
      .field("Encontradas", panQtde)
      .field("Total Geral", panTotal)
      .field("Selecionadas", panQtde_Selecionada)
      .field("Total Selecionado", panTotalSelecionado);
  ui::Placement options(fraOpcoes);
  options.row().field(chkNCM).field(chkTelefone);
  options.buttons({cmdMarcar, cmdDesmarcar, cmdInclusao, cmdRetificacao});
}

// Sets the starting state: today as both ends of the period, sales movements only, and no layout
// chosen. Whatever depends on a layout stays disabled or hidden until cboLayout_Click.
void frmNFP::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = vb::Date();
  dtpInicio.SetValue(today);
  dtpFinal.SetValue(today);
  mod_Shared::FillSeriesComboByBranch(cboSerie_Interna, false, "");
  // The order of these two entries matters: index 1 is read as the model 2 layout in
  // cboLayout_Click, choices_made and cmdGerar_Click.
  cboLayout.AddItem(kLayoutMod1);
  cboLayout.AddItem(kLayoutMod2);
  cboSerie.AddItem("Série D");
  // NewIndex is the position of the entry just added, so the number stays with its own text.
  // cmdGerar_Click passes this number, not the text, to Mod2_Serie.
  cboSerie.SetItemData(cboSerie.NewIndex(), 1);
  cboSerie.AddItem("Série D-Única");
  cboSerie.SetItemData(cboSerie.NewIndex(), 2);
  cboSerie.AddItem("Série Única");
  cboSerie.SetItemData(cboSerie.NewIndex(), 3);
  optMovimento_Venda.SetValue(true);
  cmdBrowse.SetEnabled(false);
  cmdGerar.SetVisible(false);
  fraSerie.SetVisible(false);
  fraSubSerie.SetVisible(false);
  // The second tab appears only once a layout is chosen, so the list cannot be opened while
  // ListIndex of cboLayout is still -1.
  tabNFP.SetTabVisible(1, false);
}

// Choosing a layout also starts the path afresh: a folder or name picked earlier through
// cmdBrowse_Click is replaced by the default folder and the generated name.
void frmNFP::cboLayout_Click() {
  if (cboLayout.ListIndex() < 0) return;
  cmdBrowse.SetEnabled(true);
  const bool mod2 = cboLayout.ListIndex() == 1;
  fraSerie.SetVisible(mod2);
  fraSubSerie.SetVisible(mod2);
  // The model 2 series and subseries are cleared when they are hidden, so returning to model 2
  // makes the user choose the series again.
  if (!mod2) {
    cboSerie.SetListIndex(-1);
    txtSubserie.SetText({});
  }
  // Built from the layout and today's date: model 1 on 15 January 2024 gives
  // "NFP_MOD1_20240115.TXT".
  file_name_ = std::string("NFP_") + (mod2 ? "MOD2" : "MOD1") + "_" +
               vb::Format(vb::Variant(vb::Date()), "yyyyMMdd") + ".TXT";
  folder_ = default_export_folder();
  panPath.SetCaption(path());
  tabNFP.SetTabVisible(1, true);
}

void frmNFP::cmdBrowse_Click() {
  cdlArquivo.SetDialogTitle("Local para geração de arquivo...");
  cdlArquivo.SetFilter("Arquivo de Texto (*.txt)|*.txt");
  cdlArquivo.SetFileName(file_name_);
  // Cancelling the dialog leaves folder and name as they were; so does a chosen path that has no
  // file name.
  if (!cdlArquivo.ShowSave()) return;
  const std::filesystem::path chosen(cdlArquivo.FileName());
  if (chosen.filename().empty()) return;
  file_name_ = chosen.filename().string();
  folder_ = chosen.parent_path().string();
  // path() simply joins folder_ and file_name_, so the folder must end with a slash. For
  // "/dados/nfp.txt" the parent is "/dados" and becomes "/dados/"; the root "/" already ends with
  // one.
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
  panPath.SetCaption(path());
}

// Warns about the first missing choice and returns false. It runs on entering the list and again
// before the file is made, where the model 2 branch reads ItemData at the chosen index and so
// needs an index that is not -1.
bool frmNFP::choices_made() {
  if (cboSerie_Interna.ListIndex() < 0) {
    warn(kNoSeries);
    return false;
  }
  if (cboLayout.ListIndex() == 1 && cboSerie.ListIndex() < 0) {
    warn(kNoMod2Series);
    return false;
  }
  return true;
}

// Entering the second tab is what builds the list. Any refusal or error sends the user back to the
// first tab, and the generate button is shown only at the end of a complete rebuild.
void frmNFP::tabNFP_Click(int PreviousTab) {
  (void)PreviousTab;
  if (tabNFP.Tab() != 1) {
    cmdGerar.SetVisible(false);
    return;
  }
  if (!choices_made()) {
    tabNFP.SetTab(0);
    return;
  }
  // The two tests for an empty date must come before the comparison, which dereferences both
  // values. Equal dates pass, so a period of one day is valid.
  if (!dtpInicio.Value() || !dtpFinal.Value() || *dtpFinal.Value() < *dtpInicio.Value()) {
    warn("Informe um período válido: a data final não pode ser anterior à inicial.");
    tabNFP.SetTab(0);
    return;
  }
  try {
    rebuild_list();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmNFP.tabNFP_Click");
    tabNFP.SetTab(0);
  }
}

// Relies on tabNFP_Click having checked both dates and the series. It starts the list over: marks
// and rectifications set on an earlier list are not carried across.
void frmNFP::rebuild_list() {
  // The busy pointer lasts until this object goes out of scope, also when an exception leaves the
  // method; DoEvents lets pending window messages through before the database work starts.
  ui::BusyPointer busy;
  ui::DoEvents();
  db::Connection& conn = Session().Connection();
  SelectionFilter filter;
  filter.first = *dtpInicio.Value();
  filter.last = *dtpFinal.Value();
  filter.series = series_key(cboSerie_Interna);
  filter.sales_only = optMovimento_Venda.Value();
  // The old key goes in and the key of the new rows comes back. If the call throws, selection_
  // keeps the old key and the list is not yet cleared, so the two still belong together.
  selection_ = build_selection(conn, selection_, filter);
  lvwNotas.ClearItems();
  vb::Currency total;
  for (db::Recordset rs = selection_rows(conn, selection_); !rs.EOF_(); rs.MoveNext()) {
    // Each line starts as a checked inclusion, so the selected count and total first equal those
    // of the whole list.
    ui::ListItem& item = lvwNotas.AddItem(-1, {}, kInclusao);
    item.SetSmallIcon("Inclusao");
    item.SetChecked(true);
    item.SetSubItems(1, core::trimmed(rs, "Nota"));
    item.SetSubItems(2, vb::Format(rs.Fields("Emissao").Value(), "dd/mm/yyyy"));
    item.SetSubItems(3, core::trimmed(rs, "CFOP"));
    item.SetSubItems(4, core::trimmed(rs, "Cust_Dist_Desc"));
    item.SetSubItems(5, core::trimmed(rs, "State"));
    item.SetSubItems(6, "IMPRESSA");
    const db::Value value = rs.Fields("Total_NF").Value();
    // A null total is shown and added as zero.
    const vb::Currency amount = value.is_null() ? vb::Currency() : value.to_currency();
    // "Standard" is used here rather than "Currency" because Atualiza_Selecionadas reads this text
    // back through shown_amount, which removes dots and converts commas but would leave a currency
    // symbol in place.
    item.SetSubItems(kTotal, vb::Format(vb::Variant(amount), "Standard"));
    item.SetSubItems(kKey, core::trimmed(rs, "Pkey"));
    total += amount;
  }
  panQtde.SetCaption(std::to_string(lvwNotas.ItemCount()));
  panTotal.SetCaption(currency(total));
  Atualiza_Selecionadas();
  cmdGerar.SetVisible(true);
}

// The check mark decides first, then the text. Unchecking a rectification therefore stores "", and
// checking it again gives "R", because the text stays on the line.
std::string frmNFP::function_of(const ui::ListItem& item) {
  if (!item.Checked()) return {};
  if (item.Text() == kInclusao) return "I";
  if (item.Text() == kRetificacao) return "R";
  return {};
}

// Collects the key and function of every line and stores them in a single call. Callers must
// change the marks or texts first, since the functions are read from the list.
void frmNFP::write_functions() {
  std::vector<std::pair<std::string, std::string>> functions;
  // List items are numbered from 1, unlike combo entries, which start at 0.
  for (int i = 1; i <= lvwNotas.ItemCount(); ++i) {
    const ui::ListItem& item = lvwNotas.Item(i);
    functions.emplace_back(item.SubItems(kKey), function_of(item));
  }
  set_functions(Session().Connection(), selection_, functions);
}

// Stores the one changed line and then refreshes the selected figures. lvwNotas_DblClick calls it
// too, so a switched text reaches the selection row by the same way.
void frmNFP::lvwNotas_ItemCheck(ui::ListItem& Item) {
  set_functions(Session().Connection(), selection_, {{Item.SubItems(kKey), function_of(Item)}});
  Atualiza_Selecionadas();
}

// Switches the line between inclusion and rectification without touching its check mark. On an
// unchecked line the new text shows, but the stored function remains "".
void frmNFP::lvwNotas_DblClick() {
  ui::ListItem* item = lvwNotas.SelectedItem();
  if (!item) return;
  const bool inclusion = item->Text() == kInclusao;
  item->SetText(inclusion ? kRetificacao : kInclusao);
  item->SetSmallIcon(inclusion ? "Retificacao" : "Inclusao");
  lvwNotas_ItemCheck(*item);
}

void frmNFP::cmdMarcar_Click() {
  ui::BusyPointer busy;
  for (int i = 1; i <= lvwNotas.ItemCount(); ++i) lvwNotas.Item(i).SetChecked(true);
  write_functions();
  Atualiza_Selecionadas();
}

void frmNFP::cmdDesmarcar_Click() {
  ui::BusyPointer busy;
  for (int i = 1; i <= lvwNotas.ItemCount(); ++i) lvwNotas.Item(i).SetChecked(false);
  write_functions();
  Atualiza_Selecionadas();
}

// Changes texts and icons only, so unchecked lines stay unchecked and are still stored with "".
// The selected count and total depend on check marks alone and need no refresh here.
void frmNFP::set_all_texts(const char* text) {
  ui::BusyPointer busy;
  const bool inclusion = std::string(text) == kInclusao;
  for (int i = 1; i <= lvwNotas.ItemCount(); ++i) {
    lvwNotas.Item(i).SetText(text);
    lvwNotas.Item(i).SetSmallIcon(inclusion ? "Inclusao" : "Retificacao");
  }
  write_functions();
}

void frmNFP::cmdInclusao_Click() { set_all_texts(kInclusao); }
void frmNFP::cmdRetificacao_Click() { set_all_texts(kRetificacao); }

// Recounts from the visible lines rather than from the database. Unchecked lines are skipped; with
// none checked the result is 0 and a zero amount.
void frmNFP::Atualiza_Selecionadas() {
  long count = 0;
  vb::Currency sum;
  for (int i = 1; i <= lvwNotas.ItemCount(); ++i) {
    const ui::ListItem& item = lvwNotas.Item(i);
    if (!item.Checked()) continue;
    ++count;
    sum += shown_amount(item.SubItems(kTotal));
  }
  panQtde_Selecionada.SetCaption(std::to_string(count));
  panTotalSelecionado.SetCaption(currency(sum));
}

void frmNFP::chkNCM_Click() {
  if (chkNCM.Value() == 1)
    warn(
        "ATENÇÃO! Esta opção visa contornar problemas cadastrais, mas é de total responsabilidade "
        "do contribuinte. Utilize esta opção se tiver total certeza de sua função e necessidade.");
}

void frmNFP::chkTelefone_Click() {
  if (chkTelefone.Value() == 1)
    warn(
        "ATENÇÃO! Esta opção visa contornar problemas cadastrais, mas é de total responsabilidade "
        "do contribuinte. Utilize esta opção se tiver total certeza de sua função e necessidade.");
}

// Each check ends the method with its own message, before the user is asked to confirm. The marked
// notes are counted now so that the result can be compared with what the exporter reports as
// written.
void frmNFP::cmdGerar_Click() {
  if (!choices_made()) return;
  long marked = 0;
  for (int i = 1; i <= lvwNotas.ItemCount(); ++i)
    if (lvwNotas.Item(i).Checked()) ++marked;
  if (marked == 0) {
    warn("Nenhuma nota foi selecionada para envio.");
    return;
  }
  // The path is tested before the confirmation question; a problem comes back as the text to show.
  if (const auto problem = export_path_problem(path())) {
    warn(*problem);
    return;
  }
  if (ui::MsgBox("Confirma geração do arquivo?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  long written = 0;
  try {
    if (cboLayout.ListIndex() == 1) {
      Cls_NFP_Mod2 file;
      file.Data_Inicial(*dtpInicio.Value());
      file.Data_Final(*dtpFinal.Value());
      file.Serie(series_key(cboSerie_Interna));
      // Passes the number 1, 2 or 3 attached in Form_Load. choices_made above has ensured that a
      // series is chosen.
      file.Mod2_Serie(cboSerie.ItemData(cboSerie.ListIndex()));
      file.Mod2_SubSerie(vb::Trim(txtSubserie.Text()));
      file.Tipo_22(true);
      // The exporter finds the notes and their functions through this key. Mark changes were
      // stored when they were made, so nothing has to be written back here.
      file.Temp_Table(selection_);
      file.MakeFile(path());
      written = file.documents_written();
    } else {
      Cls_NFP_Mod1 file;
      file.Data_Inicial(*dtpInicio.Value());
      file.Data_Final(*dtpFinal.Value());
      file.Serie(series_key(cboSerie_Interna));
      // This option and the next go to the model 1 exporter only; the model 2 branch does not read
      // the two check boxes.
      file.Options_20_IgnorePhone(chkTelefone.Value() == 1);
      file.Options_30_IgnoreNCM(chkNCM.Value() == 1);
      file.Temp_Table(selection_);
      file.MakeFile(path());
      // Read after MakeFile and copied out, because the exporter object ends with this block.
      written = file.documents_written();
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmNFP.cmdGerar_Click");
    return;
  }
  // A file with fewer notes than were marked is still kept, but the user is told the difference:
  // 12 marked and 10 written gives "10 de 12" in place of the success message.
  if (written < marked) {
    warn("O arquivo foi gerado com " + std::to_string(written) + " de " + std::to_string(marked) +
         " notas selecionadas: as demais não têm cliente, tipo de movimento ou CFOP cadastrados "
         "(ou não são vendas da série, no layout da Série D).");
    return;
  }
  ui::MsgBox("Arquivo gerado com sucesso!", ui::vbInformation, core::kAppTitle);
}

void frmNFP::tbrNFP_ButtonClick(ui::ToolbarButton& Button) {
  if (Button.Key() != "Detalhes") return;
  ui::ListItem* item = lvwNotas.SelectedItem();
  if (!item) return;
  // The viewer opens for reading: the list is no place to change an issued document.
  invoicing::viewer::show_outgoing_document(item->SubItems(kKey));
}

void frmNFP::cmdSair_Click() { Unload(); }

void frmNFP::Form_Unload(int& Cancel) {
  (void)Cancel;
  // An empty key means no list was ever built, so there are no rows to drop and the session's
  // connection is not needed.
  if (selection_.empty()) return;
  try {
    drop_selection(Session().Connection(), selection_);
  } catch (...) {
    // Rows left behind go with the next rebuild's clean-up of old selections.
  }
  selection_.clear();
}

}  // namespace exports::nfp
