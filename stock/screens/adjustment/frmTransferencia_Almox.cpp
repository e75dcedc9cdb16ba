#include "stock/screens/adjustment/frmTransferencia_Almox.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/adjustment/adjustment_store.h"
#include "stock/adjustment/movement_rights.h"
#include "stock/adjustment/transfer_services.h"
#include "stock/adjustment/transfer_store.h"
#include "stock/inventory/count_import.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/adjustment/balance_panels.h"
#include "stock/screens/adjustment/movement_list.h"
#include "stock/screens/commands/import_file_dialog.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace stock {
namespace {

constexpr const char* kQtyFormat = "#,###,###0.0000";
constexpr int kIconRefusal = 1, kIconConfirm = 5, kIconDone = 3;

double number_of(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2));
}

std::string left_text(const ui::ComboBox& combo) { return vb::Trim(combo.Text()); }

}  // namespace

frmTransferencia_Almox::frmTransferencia_Almox() : ui::Form("frmTransferencia_Almox") {
  SetCaption("Transferência de Materiais entre Almoxarifados");
  chkLimpar_Memo.SetValue(1);
  txtDocumento.SetMaxLength(20);
  txtMemo.SetMaxLength(200);
  lblAviso.SetCaption(
      "O material sairá do almoxarifado de origem com o custo médio apurado no mesmo, dando "
      "entrada com este mesmo custo no almoxarifado de destino. Não é possível valorizar ou "
      "desvalorizar o material durante o processo de transferência.");
  for (int i = 0; i < 2; ++i) {
    ui::Placement p(grpLabel[i]);
    ui::PlacementRow top = p.row();
    top.field("Almoxarifado Pesquisado", cboAlmoxarifados[i])
        .field("Posição dos Saldos às", panLabel_Resumo[i]);
    if (i == 0) top.field("Saldo Solicitado", panSaldo_Solicitado);
    p.row()
        .field("Disponível", panSaldo_Disponivel[i])
        .field("Empenhado", panSaldo_Empenhado[i])
        .field("Físico", panSaldo_Fisico[i])
        .field("Em Produção", panSaldo_Em_Producao[i])
        .field("Encomendado", panSaldo_Encomendado[i]);
    cboAlmoxarifados[i].Click = [this, i] { Atualizar_Saldos(i); };
  }
  ui::Placement(grpMovimento)
      .row()
      .field("Quantidade:", txtQtde)
      .field("Lote / N° Série:", panLote)
      .field(lblCusto, panCusto_Medio)
      .done()
      .row()
      .field("Documento:", txtDocumento)
      .field("Observações na Ficha Kardex:", txtMemo)
      .done()
      .wide(chkLimpar_Memo);
  ui::Placement(*this)
      .field("Transferir Saldo do Produto:", perProduct)
      .wide(grpLabel[0])
      .wide(grpLabel[1])
      .wide(grpMovimento)
      .wide(lblAviso)
      .wide(Label1)
      .wide(rptEstoque)
      .row()
      .field("Movimento para Entrada:", cboEntrada)
      .field("Movimento para Saída:", cboSaida)
      .done()
      .buttons({cmdImportar, cmdAdicionar, cmdRemover, cmdImprimir, cmdAtualizar, cmdFechar});
  perProduct.Search = [this](std::string& key, bool& found, int mode) {
    perProduct_Search(key, found, mode);
  };
  perProduct.Change = [this] { perProduct_Change(); };
  cmdAdicionar.Click = [this] {
    if (Adicionar_Produto()) Voq_Proc::SafeSetFocus(&perProduct);
  };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  // The import menu is hidden from the form and shown only as the button's pop-up.
  cmdImportar.Click = [this] {
    mnuImportar.SetVisible(true);
    PopupMenu(mnuImportar);
    mnuImportar.SetVisible(false);
  };
  mnuImportar.SetVisible(false);
  Label1.SetVisible(false);
  mnuImportar_Coletor_V1.Click = [this] {
    const std::string path = choose_import_file("TXT do Coletor (*.txt)|*.txt");
    if (!path.empty()) Import_Collector_Text(path, 1);
  };
  mnuImportar_Coletor_V2.Click = [this] {
    const std::string path = choose_import_file("TXT do Coletor (*.txt)|*.txt");
    if (!path.empty()) Import_Collector_Text(path, 2);
  };
  // The ";"-separated list file of the counts (code; cost; quantity): the cost is the stock's.
  mnuImportar_CSV.Click = [this] {
    const std::string path = choose_import_file("Arquivo CSV (*.csv)|*.csv");
    if (!path.empty()) Import_File(path, inventory::CountFile::Csv);
  };
}

int frmTransferencia_Almox::task(const std::string& instruction, const std::string& content,
                                 int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, kIconDone);
}

bool frmTransferencia_Almox::refuse(const std::string& content, const std::string& instruction) {
  Marn_Generic::EndWork();
  task(instruction, content, Voq_Proc::kTaskOk, kIconRefusal);
  return false;
}

bool frmTransferencia_Almox::warn(const std::string& text) {
  Marn_Generic::EndWork();
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
  return false;
}

void frmTransferencia_Almox::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (vb::Left(vb::UCase(Session().Database), 13) == "QUENDA_CAMBUI") {
    chkLimpar_Memo.SetValue(0);
    panCusto_Medio.SetVisible(false);
    lblCusto.SetVisible(false);
  }
  if (Session().SerialNumberStockMode) cmdImportar.SetVisible(false);
  FormatReport();
  for (ui::ComboBox& combo : cboAlmoxarifados) {
    LoadCombo_Almoxarifados_New(combo, "", {}, "");
    if (combo.ListCount() > 0) combo.SetListIndex(0);
    combo.SetEnabled(false);
  }
  for (const auto& t : adjustment::adjustment_movement_types(Session().Connection(), true)) {
    if (t.kind == "E") ui::add_keyed(cboEntrada, t.code + " - " + t.description, t.key);
    if (t.kind == "S") ui::add_keyed(cboSaida, t.code + " - " + t.description, t.key);
  }
  for (ui::ComboBox* combo : {&cboEntrada, &cboSaida})
    if (combo->ListCount() == 1) combo->SetListIndex(0);
  cmdAdicionar.SetEnabled(false);
}

void frmTransferencia_Almox::FormatReport() {
  static constexpr ListColumn kColumns[] = {{"Código", 100, ui::vbLeftJustify},
                                            {"Lote", 100, ui::vbLeftJustify},
                                            {"Descrição", 200, ui::vbLeftJustify},
                                            {"Qtde", 80, ui::vbRightJustify},
                                            {"Custo", 80, ui::vbRightJustify},
                                            {"Almoxarifado de Origem", 120, ui::vbLeftJustify},
                                            {"Almoxarifado de Destino", 120, ui::vbLeftJustify},
                                            {"Documento", 100, ui::vbLeftJustify},
                                            {"Observações", 100, ui::vbLeftJustify},
                                            {"", 0, ui::vbLeftJustify},
                                            {"", 0, ui::vbLeftJustify},
                                            {"", 0, ui::vbLeftJustify}};
  stral_documento_.clear();
  const std::string database = vb::UCase(Session().Database);
  const bool hide_cost = vb::Left(database, 13) == "QUENDA_CAMBUI" || database == "QIX_SOVRENA";
  format_movement_list(rptEstoque, kColumns, kProductKey, hide_cost ? kCost : -1);
}

bool frmTransferencia_Almox::read_serial(const std::string& number) {
  const auto place = adjustment::serial_place(Session().Connection(), number);
  if (!place || place->balance <= 0) {
    warn("Lote ou Número de Série não encontrado neste almoxarifado.");
    perProduct.SetCode("");
    return false;
  }
  perProduct.SetCode(place->code);
  txtQtde.SetText(vb::CStr(vb::Variant(place->balance)));
  panLote.SetCaption(place->number);
  const int index = ui::find_key(cboAlmoxarifados[0], place->warehouse);
  if (index >= 0) cboAlmoxarifados[0].SetListIndex(index);
  return true;
}

void frmTransferencia_Almox::perProduct_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  const bool serial_mode = Session().SerialNumberStockMode;
  std::optional<adjustment::AdjustProduct> product;
  if (mode == ui::kLookupSearch) {
    if (serial_mode) {
      warn(
          "Só é possível adicionar produtos para transferência mediante informação do seu "
          "número de série.");
      return;
    }
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    if (!search.ShowSearch(false, false, true, true)) return;
    product = adjustment::product_by_key(conn, search.ProductKey());
    if (product) perProduct.SetCode(product->code);
  } else {
    if (serial_mode) read_serial(vb::Trim(perProduct.Code()));
    product = adjustment::product_by_code(conn, perProduct.Code());
  }
  perProduct.SetDescription(product ? product->description : std::string());
  key = product ? product->key : std::string();
  found = product && !product->description.empty();
  prod_pkey_ = key;
  cmdAdicionar.SetEnabled(found);
  cboAlmoxarifados[0].SetEnabled(found && !serial_mode);
  cboAlmoxarifados[1].SetEnabled(found);
  if (!found) return;
  Atualizar_Saldos(0);
  Atualizar_Saldos(1);
  Voq_Proc::SafeSetFocus(&txtQtde);
}

void frmTransferencia_Almox::perProduct_Change() {
  // The field also tells of the product its look-up just resolved: that one stays.
  if (!prod_pkey_.empty() && perProduct.Found() && perProduct.Key() == prod_pkey_) return;
  cmdAdicionar.SetEnabled(false);
  for (ui::ComboBox& combo : cboAlmoxarifados) combo.SetEnabled(false);
  prod_pkey_.clear();
  for (int i = 0; i < 2; ++i)
    BalancePanels{&panLabel_Resumo[i], &panSaldo_Disponivel[i],  &panSaldo_Empenhado[i],
                  &panSaldo_Fisico[i], &panSaldo_Em_Producao[i], &panSaldo_Encomendado[i]}
        .clear();
  panCusto_Medio.SetCaption("");
  panSaldo_Solicitado.SetCaption("");
  panLote.SetCaption("");
  txtQtde.SetText("0");
  if (chkLimpar_Memo.Value() == 1) {
    txtDocumento.SetText("");
    txtMemo.SetText("");
  }
}

void frmTransferencia_Almox::Atualizar_Saldos(int index) {
  const BalancePanels panels{&panLabel_Resumo[index],      &panSaldo_Disponivel[index],
                             &panSaldo_Empenhado[index],   &panSaldo_Fisico[index],
                             &panSaldo_Em_Producao[index], &panSaldo_Encomendado[index]};
  const std::string warehouse = ui::selected_key(cboAlmoxarifados[index]);
  if (vb::Trim(perProduct.Description()).empty() || warehouse.empty()) {
    panels.clear();
    panSaldo_Solicitado.SetCaption("");
    return;
  }
  panels.show(prod_pkey_, warehouse, "Standard");
  if (index != 0) return;
  panSaldo_Solicitado.SetCaption(vb::Format(
      vb::Variant(transfer::requested_out(Session().Connection(), prod_pkey_, warehouse)),
      "Standard"));
  double average = 0, last = 0;
  Cls_Stock().GetCusto(prod_pkey_, warehouse, average, last);
  panCusto_Medio.SetCaption(vb::Format(vb::Variant(average), "#,###,##0.0000"));
}

bool frmTransferencia_Almox::Adicionar_Produto() {
  db::Connection& conn = Session().Connection();
  const int lock_days = static_cast<int>(vb::Val(Marn_Generic::GetSetting("ALMX_LOCK_DAYS")));
  if (vb::Trim(perProduct.Description()).empty())
    return refuse("Selecione o produto a ser ajustado primeiro.");
  const auto product = adjustment::product_by_key(conn, prod_pkey_);
  if (product && product->type == "4")
    return refuse(
        "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar "
        "este produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO.",
        "Acesso Negado!");
  const std::string origin = ui::selected_key(cboAlmoxarifados[0]);
  const std::string destination = ui::selected_key(cboAlmoxarifados[1]);
  if (origin.empty() || destination.empty())
    return refuse("Selecione os Almoxarifados de Origem e Destino.");
  if (origin == destination)
    return refuse("Os Almoxarifados de Origem e Destino não podem ser iguais.");
  const double qty = number_of(txtQtde.Text());
  if (!(qty > 0))
    return refuse("O Saldo especificado para transferência é inválido.", "Saldo Inválido");
  if (!transfer::user_may_send(conn, origin, Session().UserKey))
    return warn("Seu usuário não está autorizado a transferir partindo deste almoxarifado.");
  if (lock_days > 0 && transfer::overdue_requests(conn, origin, lock_days) > 0)
    return warn("Existem recebimentos pendentes de autorização neste almoxarifado (Acima de " +
                std::to_string(lock_days) +
                " dias), o que impede novas movimentações. Aceite ou recuse as transferências "
                "pendentes primeiro.");
  const double cost = number_of(panCusto_Medio.Caption());
  ui::ReportRecord& r = rptEstoque.Records().Add();
  r.AddItem(vb::Trim(perProduct.Code()));
  r.AddItem(vb::Trim(panLote.Caption()));
  r.AddItem(vb::Trim(perProduct.Description()));
  r.AddItem(qty).SetCaption(vb::Format(vb::Variant(qty), kQtyFormat));
  r.AddItem(cost).SetCaption(vb::Format(vb::Variant(cost), kQtyFormat));
  r.AddItem(left_text(cboAlmoxarifados[0]));
  r.AddItem(left_text(cboAlmoxarifados[1]));
  r.AddItem(vb::Trim(txtDocumento.Text()));
  r.AddItem(vb::Trim(txtMemo.Text()));
  r.AddItem(prod_pkey_);
  r.AddItem(origin);
  r.AddItem(destination);
  rptEstoque.Populate();
  perProduct.ClearField();
  perProduct_Change();
  return true;
}

void frmTransferencia_Almox::cmdRemover_Click() {
  remove_focused_line(rptEstoque, tskDialog, kIconRefusal);
}

void frmTransferencia_Almox::cmdAtualizar_Click() {
  const bool approval = Marn_Generic::GetSetting("STOCK_ALMX_APROVACAO") == "1";
  const std::string refusal = list_refusal(
      rptEstoque, "Nenhum produto foi adicionado para transferência entre almoxarifados.",
      cboEntrada, cboSaida);
  if (!refusal.empty()) return (void)refuse(refusal);
  const int count = rptEstoque.Records().Count();
  const std::string entry = ui::selected_key(cboEntrada);
  const std::string exit = ui::selected_key(cboSaida);
  if (!may_post_from("frmTransferencia_Almox",
                     "Você não possui permissão para transferir materiais entre almoxarifados."))
    return;
  if (task("Transferência", "Confirma a transferência entre almoxarifados?", Voq_Proc::kTaskYesNo,
           kIconConfirm) != Voq_Proc::kTaskYes)
    return;
  std::vector<transfer::Line> lines;
  for (int i = 0; i < count; ++i) {
    const ui::ReportRecord& r = rptEstoque.Records().Record(i);
    auto text = [&](int column) { return vb::Trim(r.Item(column).Value().text_or_empty()); };
    transfer::Line l;
    l.code = text(kCode);
    l.lot = text(kLot);
    l.description = text(kDesc);
    l.quantity = r.Item(kQty).Value().to_double();
    l.cost = r.Item(kCost).Value().to_double();
    l.origin_description = text(kOrigin);
    l.destination_description = text(kDestination);
    l.document = text(kDocument);
    l.remark = text(kRemark);
    l.product = text(kProductKey);
    l.origin = text(kOriginKey);
    l.destination = text(kDestinationKey);
    lines.push_back(std::move(l));
  }
  transfer::Result result;
  Marn_Generic::BeginWork("Aguarde, transferindo...");
  try {
    result = transfer::post_transfer(lines, {entry, exit, approval});
  } catch (...) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmTransferencia_Almox.cmdAtualizar_Click()");
    return;  // nothing was moved: the list stays for another try
  }
  stral_documento_ = result.document;
  Marn_Generic::EndWork();
  // In that installation a direct transfer is recorded as a CRM event with its protocol.
  if (!approval && result.posted > 0 &&
      vb::Left(vb::UCase(Session().Database), 13) == "QUENDA_CAMBUI") {
    transfer::TransferServices& crm = transfer::transfer_services();
    if (crm.protocol_event) crm.protocol_event(result.protocol);
  }
  // The request just written, or the list just posted, is printed at once.
  cmdImprimir_Click();
  if (approval) {
    ui::MsgBox(
        "A solicitação para transferência entre almoxarifados foi gerada e aguarda "
        "aprovação para que seja realizada.\r\n\r\nSolicitação N°: " +
            stral_documento_,
        ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
  } else {
    task("Transferência Concluída!",
         result.negative_allowed
             ? "Transferência realizada com sucesso!"
             : "Transferência realizada com sucesso! ATENÇÃO: Produtos cuja saída geraria saldo "
               "físico negativo no almoxarifado de origem NÃO foram movimentados.",
         Voq_Proc::kTaskOk, kIconDone);
  }
  FormatReport();
}

void frmTransferencia_Almox::cmdImprimir_Click() {
  if (!stral_documento_.empty()) {
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    Cls_Crystal report;
    report.WindowTitle("Solicitação de Transferência - PREVIEW");
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.Report_Filename("Solicitacao_Transferencia.rpt");
    report.SelectionFormula("{Solicitacao_Transferencia_Almoxarifado.stral_documento}='" +
                            vb::Replace(stral_documento_, "'", "''") + "'");
    report.ShowReport(false, false, false);
    return;
  }
  // The list prints in the order of its codes.
  if (ui::ReportColumn* code = rptEstoque.Columns().Find(kCode)) {
    rptEstoque.SortOrder().DeleteAll();
    rptEstoque.SortOrder().Add(*code);
    rptEstoque.Populate();
  }
  grid_print::print_grid(
      rptEstoque, "Transferência entre Almoxarifados em " +
                      vb::Format(vb::Variant(Marn_Generic::GetServerDate()), "General Date"));
}

void frmTransferencia_Almox::Bloquear_Tela(bool busy) {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&grpLabel[0], &grpLabel[1], &grpMovimento, &cmdAdicionar,
                                           &cmdRemover, &cmdImprimir, &rptEstoque})
    c->SetVisible(!busy);
  cmdAtualizar.SetEnabled(!busy);
  Label1.SetVisible(busy);
}

bool frmTransferencia_Almox::choose_warehouse(int index, const std::string& caption,
                                              const std::string& message) {
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption(caption);
  dialog.panMessage.SetCaption(message);
  dialog.Permitir_Vazio(false);
  LoadCombo_Almoxarifados_New(dialog.cboGeneric, "", {}, "");
  dialog.ShowModal();
  if (!dialog.Sucess()) return false;
  const int chosen = ui::find_key(cboAlmoxarifados[index], ui::selected_key(dialog.cboGeneric));
  if (chosen >= 0) cboAlmoxarifados[index].SetListIndex(chosen);
  return true;
}

void frmTransferencia_Almox::Import_Collector_Text(const std::string& path, int version) {
  Import_File(path,
              version == 2 ? inventory::CountFile::CollectorV2 : inventory::CountFile::CollectorV1);
}

void frmTransferencia_Almox::Import_File(const std::string& path, inventory::CountFile kind) {
  Forms().unload<frmGeneric_Combo>();
  const bool chosen =
      choose_warehouse(0, "Almoxarifado de Origem", "Informe o almoxarifado de Origem") &&
      choose_warehouse(1, "Almoxarifado de Destino", "Informe o almoxarifado de Destino");
  Forms().unload<frmGeneric_Combo>();
  if (!chosen) return;
  Marn_Generic::BeginWork("Importando...");
  Bloquear_Tela(true);
  rptEstoque.Records().DeleteAll();
  rptEstoque.Populate();
  int missing = 0;
  try {
    // A product the list refuses ends the import with the list emptied.
    struct Stopped {};
    try {
      inventory::read_file_lines(path, [&](const std::string& text, int number) {
        const inventory::CountFileLine l = inventory::read_count_line(kind, text, number);
        const auto product = adjustment::product_by_code(Session().Connection(), l.code);
        if (!product) {
          ++missing;
          return;
        }
        perProduct.SetCode(product->code);
        perProduct.RaiseLookup(ui::kLookupCode);
        txtQtde.SetText(vb::CStr(vb::Variant(l.quantity)));
        if (!Adicionar_Produto()) {
          rptEstoque.Records().DeleteAll();
          rptEstoque.Populate();
          Bloquear_Tela(false);
          Marn_Generic::EndWork();
          return;
        }
      });
    } catch (const Stopped&) {
      rptEstoque.Records().DeleteAll();
      rptEstoque.Populate();
      Bloquear_Tela(false);
      Marn_Generic::EndWork();
      return;
    }
  } catch (const std::exception& e) {
    Bloquear_Tela(false);
    Marn_Generic::EndWork();
    ui::MsgBox(std::string("Ocorreram erros durante tentativa de importação!\r\n\r\n") + e.what(),
               ui::vbOKOnly | ui::vbCritical, Voq_Proc::kMessageTitle);
    return;
  }
  Bloquear_Tela(false);
  Marn_Generic::EndWork();
  const int rows = rptEstoque.Records().Count();
  if (missing == 0)
    ui::MsgBox("Importação efetuada com sucesso!", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
  else
    ui::MsgBox("Importação efetuada com ressalvas!\r\n\r\nDo total de " +
                   std::to_string(missing + rows) + " produtos, " + std::to_string(missing) +
                   " não foram localizados no sistema e não foram importados.",
               ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

void frmTransferencia_Almox::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!may_drop_list(rptEstoque, tskDialog, kIconRefusal)) Cancel = 1;
}

}  // namespace stock
