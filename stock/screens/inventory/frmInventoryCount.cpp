/*
 * Gathers counted balances of one inventory in an on-screen list and registers them row by row.
 * Rows come from typing, from an imported file or from the zeroing of uncounted products, and all
 * pass through add_row; nothing reaches the count until Registrar reads the list back. The hidden
 * columns carry what registration needs beyond the visible text: product key, type and the typed
 * part of a sum. The inventory key and count number must be set before products are looked up or
 * registered, since both steps use them.
 */
#include "stock/screens/inventory/frmInventoryCount.h"

#include <algorithm>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/inventory/count_import.h"
#include "stock/inventory/count_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/commands/import_file_dialog.h"
#include "stock/screens/inventory/frmInventory_Zerar_N_Contados.h"

namespace stock {
namespace {

// The comparison is strict: a list of 100 rows registers without the question, one of 101 raises
// it.
constexpr int kLogQuestionAbove = 100;

int warn(const std::string& text) {
  return ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}
// Only Yes gives true, so any other way of leaving the box counts as a refusal.
bool ask(const std::string& text, int buttons = ui::vbYesNo) {
  return ui::MsgBox(text, buttons | ui::vbQuestion, Voq_Proc::kMessageTitle) == ui::vbYes;
}

// The number a text stands for, read as every quantity and cost of the stock screens is.
double number_of(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2));
}

}  // namespace

frmInventoryCount::frmInventoryCount() : ui::Form("frmInventoryCount") {
  SetCaption("Contagem de Saldo em Estoque - Inventário");
  lblHelp.SetCaption(
      "Relacione na lista abaixo o SALDO FÍSICO do material. Caso este item já tenha sido "
      "lançado, o sistema o alertará. Caso um material já tenha sido registrado e um novo "
      "lançamento for realizado, ele SUBSTITUIRÁ o registro anterior.");
  for (auto* p : {&panAlert, &panUsuario, &panSaldo, &panCusto}) p->SetBackColor(kLightRed);
  fraAlert.SetVisible(false);
  ui::Placement(fraAlert)
      .wide(panAlert)
      .row()
      .field("Usuário", panUsuario)
      .field("Saldo Físico", panSaldo)
      .field("Custo", panCusto);
  ui::Placement(*this)
      .wide(lblHelp)
      .field("Produto", perProduto)
      .wide(chkCodigoResumido)
      .row()
      .field("Saldo Físico", txtQty)
      .field("Custo", txtCusto)
      .field("Data da Contagem", dtpCount_Date)
      .done()
      .wide(fraAlert)
      .wide(lvwProd)
      .field("Total Lançado", panTotal)
      .wide(chkLancamentoDireto)
      .buttons({cmdImportar, cmdImportar2, cmdImportar_CSV, cmdZerar})
      .buttons({cmdAdd, cmdRemove, cmdRegistrar, cndCancelar});
  // The check box lets the date be left unset, a state that date_ok() refuses.
  dtpCount_Date.SetCheckBox(true);
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    perProduto_Search(key, found, mode);
  };
  // The quantity and the alert belong to the product being cleared; a leftover alert would make
  // Add_Item offer to sum with another product's count.
  perProduto.Reset = [this] {
    txtQty.SetText("");
    clear_alert();
  };
  // Swaps the two colours at each tick, so the alert blinks until clear_alert() stops the timer.
  tmrAlert.Tick = [this] {
    panAlert.SetBackColor(panAlert.BackColor() == kLightRed ? kWhite : kLightRed);
  };
  cmdAdd.Click = [this] { Add_Item(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  // The button asks for confirmation; Add_Item passes false in direct mode because it has already
  // asked.
  cmdRegistrar.Click = [this] { Registrar(true); };
  cndCancelar.Click = [this] { Unload(); };
  cmdImportar.Click = [this] {
    choose_and_import("TXT do Coletor (*.txt)|*.txt", int(inventory::CountFile::CollectorV1));
  };
  cmdImportar2.Click = [this] {
    choose_and_import("TXT do Coletor (*.txt)|*.txt", int(inventory::CountFile::CollectorV2));
  };
  cmdImportar_CSV.Click = [this] {
    choose_and_import("Arquivo CSV (*.csv)|*.csv", int(inventory::CountFile::Csv));
  };
  cmdZerar.Click = [this] { cmdZerar_Click(); };
  txtQty.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) {
      // Zeroing the key consumes Enter, so the text box does not process it as input as well.
      key = 0;
      Add_Item();
    }
  };
}

void frmInventoryCount::Form_Load() {
  Voq_Proc::CenterForm(*this);
  panTotal.SetCaption("0");
  auto& columns = lvwProd.Columns();
  const std::pair<const char*, int> captions[] = {{"Código", 20}, {"Descrição", 50}, {"Qtde", 15},
                                                  {"Custo", 15},  {"Prod_Pkey", 0},  {"Tipo", 0},
                                                  {"Soma", 0}};
  // The column order must match the order of the AddItem calls in add_row, because the rows are
  // read back by these indexes. Columns from kKey on stay hidden: they hold data for Registrar,
  // not for the user.
  for (int i = 0; i < 7; ++i) {
    auto& c = columns.Add(i, captions[i].first, captions[i].second);
    if (i == kQty || i == kCost) c.SetAlignment(ui::vbRightJustify);
    if (i >= kKey) c.SetVisible(false);
  }
}

void frmInventoryCount::Form_Activate() {
  // Built at activation rather than in the constructor, so it shows the Inve_Count set by then; 2
  // gives "2ª Contagem".
  SetCaption("Contagem de Saldo em Estoque - Inventário ( " + std::to_string(Inve_Count) +
             "ª Contagem )");
}

// Resolves a product either through the search window or from the typed code, then fills the
// field, suggests a cost and checks for an earlier count. The order matters: the cost and the
// alert both need the key set just before them.
void frmInventoryCount::perProduto_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::optional<inventory::CountProduct> product;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, false, false, true, false, true);
    search.SetFilterEnabled(true, true, false, false, true, false, true);
    if (search.ShowSearch(false, false, true, true))
      product = inventory::product_by_key(conn, search.ProductKey());
  } else {
    std::string code = vb::Trim(perProduto.Code());
    // A short code is first translated into the full code, so both kinds of typed code end in the
    // same lookup by full code.
    if (chkCodigoResumido.Value() == 1) {
      const auto by_short = inventory::product_by_code(conn, code, true);
      code = by_short ? by_short->code : std::string();
    }
    product = inventory::product_by_code(conn, code, false);
  }
  found = product && !product->description.empty();
  if (!product) {
    // A code that matches nothing clears the old description, while a search closed without a
    // choice leaves the field as it was.
    if (mode != ui::kLookupSearch) perProduto.SetDescription("");
    return;
  }
  perProduto.SetCode(product->code);
  perProduto.SetDescription(product->description);
  key = product->key;
  // A product without a description fills the field but counts as not found, so it gets neither a
  // suggested cost nor an alert.
  if (!found) return;
  double cost = 0;
  // "M" asks Cls_Stock for the cost in the warehouse of this inventory and "R" takes the product's
  // replacement cost. Any other setting, or an inventory that cannot be loaded under "M", suggests
  // 0.
  if (Sugestao_Custo == "M") {
    const auto process = inventory::load_process(conn, Inve_Pkey);
    double last = 0;
    if (process) Cls_Stock().GetCusto(key, process->warehouse, cost, last);
  } else if (Sugestao_Custo == "R") {
    cost = product->replacement_cost;
  }
  txtCusto.SetText(vb::Format(vb::Variant(cost), "#0.0000"));
  Show_Count_Alert(key);
  Voq_Proc::SafeSetFocus(&txtQty);
}

void frmInventoryCount::clear_alert() {
  // Add_Item reads the visibility of this frame to decide whether to offer a sum, so hiding it is
  // more than a display change.
  fraAlert.SetVisible(false);
  tmrAlert.SetEnabled(false);
}

void frmInventoryCount::Show_Count_Alert(const std::string& product) {
  // The previous product's alert goes first, so a product without a registered count ends with
  // none showing.
  clear_alert();
  const auto registered =
      inventory::registered_count(Session().Connection(), Inve_Pkey, Inve_Count, product);
  if (!registered) return;
  panAlert.SetCaption("ATENÇÃO!! PRODUTO JÁ DIGITADO POR OUTRO USUÁRIO!");
  panUsuario.SetCaption(registered->login);
  // This caption is also data: Add_Item parses it back as the earlier quantity when the user
  // chooses to sum, so it must stay readable by number_of.
  panSaldo.SetCaption(vb::CStr(vb::Variant(registered->quantity)));
  panCusto.SetCaption(vb::Format(vb::Variant(registered->cost), "#,##0.0000"));
  fraAlert.SetVisible(true);
  tmrAlert.SetEnabled(true);
}

bool frmInventoryCount::date_ok() {
  const std::optional<vb::DateTime> day = dtpCount_Date.Value();
  if (!day) {
    warn("A data da contagem não foi especificada!");
    return false;
  }
  // Only the date part is compared, so a count dated today passes whatever its time.
  if (day->date_part() > vb::Date()) {
    warn("A data da contagem informada está superior à data atual!");
    return false;
  }
  return true;
}

void frmInventoryCount::add_row(const std::string& code, const std::string& description, double qty,
                                double cost, const std::string& key, const std::string& type,
                                const std::string& added) {
  // The text of the row is what gets registered: Registrar parses quantity and cost back from
  // these cells, so changing a format here changes the values written, not just their look.
  ui::ReportRecord& r = lvwProd.Records().Add();
  r.AddItem(code);
  r.AddItem(description);
  r.AddItem(vb::Format(vb::Variant(qty), "Standard"));
  r.AddItem(vb::Format(vb::Variant(cost), "#0.0000"));
  r.AddItem(key);
  r.AddItem(type);
  r.AddItem(added);
  lvwProd.Populate();
  panTotal.SetCaption(std::to_string(lvwProd.Records().Count()));
}

// Checks the input, settles what to do with a count already registered, then with a row already in
// the list, and only then adds the new row. Each refusal returns before the list gains a row.
void frmInventoryCount::Add_Item() {
  if (vb::Trim(perProduto.Description()).empty()) {
    warn("Nenhum produto foi selecionado!");
    return Voq_Proc::SafeSetFocus(&perProduto);
  }
  const std::string typed = vb::Trim(txtQty.Text());
  if (typed.empty() || !vb::IsNumeric(vb::Variant(typed))) {
    warn("O saldo digitado não é valido!");
    return Voq_Proc::SafeSetFocus(&txtQty);
  }
  double qty = number_of(typed);
  // Zero is accepted, since a count may find nothing in stock.
  if (qty < 0) {
    warn("O saldo digitado deve ser igual ou superior a zero!");
    return Voq_Proc::SafeSetFocus(&txtQty);
  }
  if (!date_ok()) return;
  std::string type = "S";
  std::string added;
  if (fraAlert.Visible()) {
    const int answer = ui::MsgBox(
        "Este produto já possui uma contagem registrada. Deseja SOMAR a quantidade que você "
        "digitou com a quantidade inserida anteriormente [" +
            vb::Format(vb::Variant(qty), "#,###,##0.00##") +
            "] ?\r\n\r\nSIM: A quantidade informada será SOMADA à informada anteriormente."
            "\r\n\r\nNÃO: A quantidade informada irá SUBSTITUIR a quantidade informada "
            "anteriormente.\r\n\r\nCANCELAR: Cancela a operação atual e não realiza nenhuma "
            "alteração.",
        ui::vbYesNoCancel | ui::vbQuestion, Voq_Proc::kMessageTitle);
    if (answer == ui::vbCancel) return;
    // With 10 registered and 5 typed, Yes lists 15 and keeps "5" as the added part under type "S";
    // No lists 5 under type "B" with no added part.
    if (answer == ui::vbYes) {
      // The list shows the total as read; the registration adds the typed part to the count
      // as it stands then, which another workstation may have summed to meanwhile.
      added = typed;
      qty = number_of(panSaldo.Caption()) + qty;
      txtQty.SetText(vb::CStr(vb::Variant(qty)));
    } else {
      type = "B";
    }
  }
  const std::string key = perProduto.Key();
  // This looks only at rows still in the list, unlike the question above, which concerns a count
  // already registered. Refusing keeps the listed row; accepting removes it, and the loop must
  // stop there because the removal shifts the indexes.
  for (int i = 0; i < lvwProd.Records().Count(); ++i) {
    const ui::ReportRecord& r = lvwProd.Records().Record(i);
    if (r.Item(kKey).Value().text_or_empty() != key) continue;
    if (!ask("Este produto já foi lançado com qunatidade " + r.Item(kQty).Value().text_or_empty() +
             ". Deseja subsituitir ?"))
      return;
    lvwProd.Records().RemoveAt(i);
    break;
  }
  clear_alert();
  const bool direct = chkLancamentoDireto.Value() == 1;
  if (direct && !ask("Confirma o lançamento abaixo?\r\n\r\n" + perProduto.Description() +
                     "\r\nQTDE: " + vb::CStr(vb::Variant(qty))))
    return;
  add_row(perProduto.Code(), vb::Trim(perProduto.Description()), qty, number_of(txtCusto.Text()),
          key, type, added);
  // The row has to be in the list first, because Registrar reads from there. It registers the
  // whole list, so rows waiting from before go along with this one.
  if (direct) Registrar(false);
  perProduto.ClearField();
  txtQty.SetText("");
  txtCusto.SetText("0");
  panAlert.SetCaption("");
  panSaldo.SetCaption("");
  panUsuario.SetCaption("");
  Voq_Proc::SafeSetFocus(&perProduto);
}

void frmInventoryCount::cmdRemove_Click() {
  ui::ReportRow* row = lvwProd.FocusedRow();
  if (!row || !row->Record()) return;
  if (!ask("Confirma remoção?")) return;
  // RemoveAt works on records, so the index comes from the record behind the focused row and not
  // from the row's position on screen. Only the list changes; a count already registered stays.
  const int index = row->Record()->Index();
  lvwProd.Records().RemoveAt(index);
  lvwProd.Populate();
  panTotal.SetCaption(std::to_string(lvwProd.Records().Count()));
}

// Writes the listed rows in order under one date and one login, then takes out of the list those
// that went through. The return value of register_count decides whether to go on: false means the
// count is closed and ends the loop.
void frmInventoryCount::Registrar(bool ask_first) {
  const int rows = lvwProd.Records().Count();
  if (rows == 0) {
    warn("Nenhum produto foi relacionado para registro.");
    return;
  }
  if (ask_first && !ask("Confirma o registro destas contagens ?")) return;
  // Checked again here because the date may have changed since the rows were added, and imported
  // or zeroed rows never went through the check in Add_Item.
  if (!date_ok()) return;
  bool log = true;
  if (rows > kLogQuestionAbove &&
      ask("A lista de produtos possui mais de 100 registros, o que pode tornar lento o registro. "
          "Deseja desabilitar o registro de LOG de contagem para diminuir o tempo de registro?"))
    log = false;
  db::Connection& conn = Session().Connection();
  // Dereferencing is valid only because date_ok() has just refused an empty date.
  const vb::DateTime day = *dtpCount_Date.Value();
  Marn_Generic::BeginWork("Registrando contagem...");
  const std::string login = inventory::user_login(conn, Session().UserKey);
  int registered = 0;
  try {
    // The counter rises only after a row has been registered. If the third of 5 rows is refused it
    // stays at 2, so two rows leave the list and three remain.
    for (; registered < rows; ++registered) {
      const ui::ReportRecord& r = lvwProd.Records().Record(registered);
      inventory::CountLine line;
      line.product = r.Item(kKey).Value().text_or_empty();
      line.quantity_text = r.Item(kQty).Value().text_or_empty();
      line.quantity = number_of(line.quantity_text);
      line.cost = number_of(r.Item(kCost).Value().text_or_empty());
      line.type = r.Item(kType).Value().text_or_empty();
      const std::string added = r.Item(kAdded).Value().text_or_empty();
      // For 10 registered and 5 typed, quantity_text keeps the listed 15 while quantity becomes 5.
      if (!added.empty()) {
        // The memo keeps the total as listed; the count adds the typed part.
        line.summed = true;
        line.quantity = number_of(added);
      }
      if (!inventory::register_count(conn, Inve_Pkey, Inve_Count, line, day, login, log)) {
        Marn_Generic::EndWork();
        warn(
            "A contagem deste inventário já foi encerrada: os produtos restantes da lista não "
            "foram registrados.");
        break;
      }
      // Lets pending window messages run between rows, so a long list does not freeze the screen.
      ui::DoEvents();
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventoryCount.Registrar()");
  }
  // What was registered leaves the list; what was not stays for another try.
  for (int i = 0; i < registered; ++i) lvwProd.Records().RemoveAt(0);
  lvwProd.Populate();
  panTotal.SetCaption(std::to_string(lvwProd.Records().Count()));
  if (registered == rows) {
    perProduto.ClearField();
    txtQty.SetText("");
    // Direct mode registers product after product, so it keeps the date; otherwise the next batch
    // must be given its own.
    if (chkLancamentoDireto.Value() != 1) dtpCount_Date.SetValue(std::nullopt);
  }
  Marn_Generic::EndWork();
}

void frmInventoryCount::choose_and_import(const std::string& filter, int kind) {
  const std::string path = choose_import_file(filter);
  // An empty path means no file was chosen, and the current list is left alone.
  if (!path.empty()) import_file(path, kind);
}

void frmInventoryCount::Import_Collector_Text(const std::string& path, int version) {
  // Any version other than 2 is read in the first collector layout.
  import_file(path, int(version == 2 ? inventory::CountFile::CollectorV2
                                     : inventory::CountFile::CollectorV1));
}

void frmInventoryCount::Import_CSV_File(const std::string& path) {
  import_file(path, int(inventory::CountFile::Csv));
}

void frmInventoryCount::import_file(const std::string& path, int kind) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::BeginWork("Importando...");
  // An import replaces the list: rows not yet registered are discarded before the file is read.
  lvwProd.Records().DeleteAll();
  lvwProd.Populate();
  int missing = 0;
  try {
    inventory::read_file_lines(path, [&](const std::string& text, int number) {
      const inventory::CountFileLine l =
          inventory::read_count_line(static_cast<inventory::CountFile>(kind), text, number);
      const auto product = inventory::product_by_code(conn, l.code, false);
      if (!product) {
        // The return leaves only the callback for this line; reading goes on, and the unknown code
        // just raises the tally for the final message.
        ++missing;
        return;
      }
      // A cost given in the line wins, even when it is 0; the replacement cost fills in only when
      // the line has none.
      add_row(l.code, product->description, l.quantity,
              l.cost ? *l.cost : product->replacement_cost, product->key, "S");
    });
  } catch (const std::exception& e) {
    Marn_Generic::EndWork();
    // Rows added before the error stay listed, so the total has to reflect them.
    panTotal.SetCaption(std::to_string(lvwProd.Records().Count()));
    ui::MsgBox(std::string("Ocorreram erros durante tentativa de importação!\r\n\r\n") + e.what(),
               ui::vbOKOnly | ui::vbCritical, Voq_Proc::kMessageTitle);
    return;
  }
  Marn_Generic::EndWork();
  const int rows = lvwProd.Records().Count();
  panTotal.SetCaption(std::to_string(rows));
  // Rows and missing codes together give the number of products in the file: 48 listed and 2
  // missing are reported as 50.
  if (missing > 0)
    ui::MsgBox("Importação efetuada com ressalvas!\r\n\r\nDo total de " +
                   std::to_string(rows + missing) + " produtos, " + std::to_string(missing) +
                   " não foram localizados no sistema e não foram importados.",
               ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
  else
    ui::MsgBox("Importação efetuada com sucesso!", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
}

// Asks for the user's authorisation before the filter dialog opens, then lists the matching
// uncounted products with quantity and cost 0. They are written only when the list is registered,
// so unwanted rows can still be removed.
void frmInventoryCount::cmdZerar_Click() {
  Cls_Security security;
  security.AddPendencia("A opção de Zerar os Não Contados exige autenticação de usuário.", 1,
                        "PODE ZERAR NAO CONTADOS");
  std::string event;
  if (!security.VerifyPendencias("Zerar os Não Contados", "", "", event)) return;
  frmInventory_Zerar_N_Contados dialog;
  dialog.ShowModal();
  // Both answers are copied out before Unload, so nothing is read from the dialog afterwards.
  const bool chosen = dialog.Sucess();
  const inventory::ZeroFilter filter = dialog.filter();
  dialog.Unload();
  if (!chosen) return;
  Marn_Generic::BeginWork("Carregando...");
  const auto products =
      inventory::uncounted_products(Session().Connection(), Inve_Pkey, Inve_Count, filter);
  // Products already in the list keep their line: the zeroing adds only those it lacks.
  std::vector<std::string> listed;
  // The keys are gathered once, before any row is added, and compared by product key rather than
  // by code.
  for (int i = 0; i < lvwProd.Records().Count(); ++i)
    listed.push_back(lvwProd.Records().Record(i).Item(kKey).Value().text_or_empty());
  for (const auto& p : products)
    if (std::find(listed.begin(), listed.end(), p.key) == listed.end())
      add_row(p.code, p.description, 0, 0, p.key, "S");
  panTotal.SetCaption(std::to_string(lvwProd.Records().Count()));
  Marn_Generic::EndWork();
}

}  // namespace stock
