// The save command, VoqSave and the closing of the manual document. Every question comes
// first; VoqSave then writes the document, its items with their declarations and sources, the
// referenced notes, the purchase-order links, the stock movements and the titles in one
// transaction, and tells the user of a refusal only after it has ended.
#include <fmt/format.h>

#include "core/marn_generic_codes.h"
#include "core/marn_generic_error.h"
#include "core/marn_generic_settings.h"
#include "core/marn_generic_transaction.h"
#include "core/marn_generic_work.h"
#include "core/session_context.h"
#include "core/voq_proc_forms.h"
#include "finance/engine/Cls_FinanceMoviment_TOPA.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "forms/base/Cls_Crystal.h"
#include "invoicing/manual_document/frmManual_Document.h"
#include "invoicing/manual_document/manual_document_hooks.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/security_events.h"
#include "stock/Cls_Stock.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

// A refusal found inside the transaction: undone, then shown.
struct Refusal {
  std::string text;
};

std::string day_text(vb::DateTime d) { return vb::Format(vb::Variant(d), "dd/MM/yyyy"); }

struct Installment {
  vb::DateTime due;
  Money value;
  std::string payment_type;
};

struct SavedItem {
  DocumentItem item;
  std::shared_ptr<Cls_DI> di;
  std::shared_ptr<std::vector<Cls_Referencia>> references;
  double stock_quantity = 0;
};

// The screen's state of the IPI move, put back when the save that followed it fails.
struct IpiState {
  std::vector<std::array<ItemCell, 3>> cells;
  double expenses = 0;
  std::string memo;
};

}  // namespace

struct frmManual_Document::Snapshot {
  DocumentHeader header;
  std::vector<SavedItem> items;
  std::vector<Installment> installments;
  std::vector<ReferencedNote> references;
  bool customer_recipient = true;
  bool moves_stock = false, remittance = false;
  std::string warehouse, remittance_warehouse;
  std::string cash_flow, finance_code, cost_centre;
  // The return's settlement title.
  bool settlement = false, payable = false;
  std::string party, settlement_flow, settlement_desc, settlement_docu;
  Money settlement_value;
  vb::DateTime settlement_due;
};

bool frmManual_Document::read_document(Snapshot& s, std::string& refusal) {
  SessionContext& session = Session();
  DocumentHeader& h = s.header;
  h.company = session.CompanyCode;
  h.branch = branch_code();
  h.year = fmt::format("{:04d}", vb::Now().year());
  h.series = series_key();
  h.moviment_type = moviment_type_key();
  h.status = vb::Left(cboStatus.Text(), 1);
  if (h.status == "4") h.number = vb::Trim(txtNumero.Text());
  h.finalidade = cboFinalidade.ListIndex() >= 0 ? vb::Left(cboFinalidade.Text(), 1) : "";
  h.operacao = vb::Left(cboOperacao.Text(), 1);
  s.customer_recipient = !optFornecedor.Value();
  (s.customer_recipient ? h.cust_fkey : h.dist_fkey) = recipient_key();
  h.name = perCliente.Description();
  h.docu_01 = txtCust_Docu_01.Text();
  h.docu_02 = vb::Trim(txtCust_Docu_02.Text());
  h.docu_03 = vb::Trim(txtCust_IP.Text());
  h.suframa = vb::Trim(txtSuframa.Text());
  if (!perSeller.Code().empty()) h.seller = h.company + h.branch + vb::Trim(perSeller.Code());
  if (!perSellerEfet.Code().empty())
    h.seller_efet = h.company + h.branch + vb::Trim(perSellerEfet.Code());
  h.deli_adrr = vb::Trim(txtDeli_Adrr.Text());
  h.deli_numb = vb::Trim(txtDeli_Numb.Text());
  h.deli_comp = vb::Trim(txtDeli_Comp.Text());
  h.deli_neib = vb::Trim(txtDeli_Neib.Text());
  h.deli_city = vb::Trim(txtDeli_City.Text());
  h.deli_coun = vb::Trim(txtDeli_Country.Text());
  h.deli_stat = vb::Trim(cboDeli_Stat.Text());
  h.deli_zip = mskDeli_Zip.ClipText();
  h.bill_adrr = vb::Trim(txtBill_Adrr.Text());
  h.bill_numb = vb::Trim(txtBill_Numb.Text());
  h.bill_comp = vb::Trim(txtBill_Comp.Text());
  h.bill_neib = vb::Trim(txtBill_Neib.Text());
  h.bill_city = vb::Trim(txtBill_City.Text());
  h.bill_coun = vb::Trim(txtBill_Country.Text());
  h.bill_stat = vb::Trim(cboBill_Stat.Text());
  h.bill_zip = mskBill_Zip.ClipText();
  h.emission = dtpEmissao.Value().value_or(vb::Now());
  h.exit = dtpSaida.Value();
  h.environment = Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, h.branch) == "1" ? 1 : 2;
  h.memo = vb::Trim(txtMemo.Text());
  h.memo2 = vb::Trim(txtMemo2.Text());
  h.memo_interno = vb::Trim(txtMemo_Interno.Text());
  h.memo_fisco = vb::Trim(txtMemo_infAdFisco.Text());
  h.placa = vb::Trim(txtCarr_Placa.Text());
  h.placa_uf = cboCarr_Placa_UF.Text();
  h.especie = vb::Trim(cboCarr_Especie.Text());
  h.marca = vb::Trim(cboCarr_Marca.Text());
  h.peso_bruto = txtCarr_PesoBruto.Value();
  h.peso_liquido = txtCarr_PesoLiquido.Value();
  h.freight = Money::from_double(txtFrete.Value());
  h.insurance = Money::from_double(txtInsu_Valo.Value());
  h.expenses = Money::from_double(txtDespesas_Acessorias.Value());
  h.discount = Money::from_double(txtDisc_Valo.Value());
  const DocumentSums& t = document_sums_;
  h.total = document_total_;
  h.products = t.products;
  h.services = t.services;
  h.icms_base = t.icms_base;
  h.icms = t.icms;
  h.icms_st_base = t.st_base;
  h.icms_st = t.st;
  h.ipi_base = t.ipi_base;
  h.ipi = t.ipi;
  h.iss_base = t.iss_base;
  h.iss = t.iss;
  h.pis = t.pis;
  h.cofins = t.cofins;
  const std::optional<MovementType> m = movement_type(h.moviment_type);
  s.moves_stock = m && m->movi_esto;
  s.remittance = m && m->controle_remessas && cboAlmx_Remessa.ListIndex() >= 0;
  s.warehouse = warehouse_key(cboAlmoxarifado);
  h.warehouse = s.warehouse;
  s.remittance_warehouse = warehouse_key(cboAlmx_Remessa);

  const auto text = [](const ui::ReportRecord& r, int c) {
    return vb::Trim(r.Item(c).Value().text_or_empty());
  };
  const auto money = [](const ui::ReportRecord& r, int c) {
    return Money::from_double(number_of(r.Item(c).Value()));
  };
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    SavedItem saved;
    DocumentItem& i = saved.item;
    i.sequence = r + 1;
    i.product = text(row, kProdPkey);
    i.code = text(row, kCodigo);
    i.description = vb::Left(text(row, kProduto), 120);
    i.unit = text(row, kUN);
    i.cfop = text(row, kCFOP);
    i.ncm = text(row, kNCM);
    i.tecn = text(row, kDescTecnica);
    i.quantity = number_of(row.Item(kQtde).Value());
    i.unit_price = number_of(row.Item(kUnitario).Value());
    i.discount = number_of(row.Item(kDesc).Value());
    i.total = money(row, kTotal);
    i.icms_rate = number_of(row.Item(kICMS).Value());
    i.icms_base_perc = number_of(row.Item(kBC).Value());
    i.ipi_rate = number_of(row.Item(kIPI).Value());
    i.iss_rate = number_of(row.Item(kISS).Value());
    i.pis_rate = number_of(row.Item(kPIS).Value());
    i.cofins_rate = number_of(row.Item(kCOFINS).Value());
    i.mva = number_of(row.Item(kMVA).Value());
    i.icms_base = money(row, kValorBCICMS);
    i.icms = money(row, kValorICMS);
    i.ipi_base = money(row, kValorBCIPI);
    i.ipi = money(row, kValorIPI);
    i.pis_base = money(row, kValorBCPIS);
    i.pis = money(row, kValorPIS);
    i.cofins_base = money(row, kValorBCCOFINS);
    i.cofins = money(row, kValorCOFINS);
    i.st_base = money(row, kBaseST);
    i.st = money(row, kValorST);
    i.ii_base = money(row, kIIBC);
    i.ii_da = money(row, kIIDA);
    i.ii_iof = money(row, kIIIOF);
    i.ii = money(row, kIIValor);
    i.ii_customs = money(row, kIIAduaneiro);
    i.icms_deson = money(row, kICMSDeson);
    i.sit_a = text(row, kSTA);
    i.sit_b = text(row, kSTB);
    i.csosn = text(row, kCSOSN);
    i.cst_ipi = text(row, kCSTIPI);
    i.cenq_ipi = text(row, kCENQIPI);
    i.cst_pis = text(row, kCSTPIS);
    i.cst_cofins = text(row, kCSTCOFINS);
    i.in_total = number_of(row.Item(kSomaNota).Value()) != 2;
    i.moves_stock = s.moves_stock && number_of(row.Item(kMovEstoque).Value()) == 1;
    i.customer_order = text(row, kDocAtendido);
    i.order_item = text(row, kItemPed);
    i.osit = text(row, kOsitKey);
    i.remessa = text(row, kRemessaKey);
    i.rqd = text(row, kRqdKey);
    i.oser = text(row, kOserKey);
    double factor = number_of(row.Item(kStockFactor).Value());
    if (factor == 0) factor = 1;
    saved.stock_quantity = i.quantity * factor;
    const ItemObjects& objects = objects_of(row);
    saved.di = objects.di;
    saved.references = objects.references;
    if (i.product.empty()) {
      refusal = "O item " + std::to_string(r + 1) + " não possui produto.";
      return false;
    }
    s.items.push_back(std::move(saved));
  }
  if (s.customer_recipient) {
    for (int r = 0; r < rptDuplicatas.Records().Count(); ++r) {
      const ui::ReportRecord& row = rptDuplicatas.Records().Record(r);
      Installment in;
      in.due = vb::CDate(row.Item(1).Value());
      in.value = Money::from_double(number_of(row.Item(2).Value()));
      in.payment_type = vb::Trim(row.Item(4).Value().text_or_empty());
      s.installments.push_back(in);
    }
  }
  for (int r = 0; r < rptNota_Referenciada.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptNota_Referenciada.Records().Record(r);
    ReferencedNote n;
    n.access_key = vb::Trim(row.Item(3).Value().text_or_empty());
    n.fiou_key = vb::Trim(row.Item(4).Value().text_or_empty());
    n.fiin_key = vb::Trim(row.Item(5).Value().text_or_empty());
    s.references.push_back(n);
  }
  s.cash_flow = perFluxoCaixa.Code().empty() ? "" : h.company + vb::Trim(perFluxoCaixa.Code());
  s.finance_code = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
  s.cost_centre = Marn_Generic::GetSetting("ACCOUNT_DEFAULT");
  s.settlement = TabNota.TabVisible(6) && txtTotalDevolver.Value() > 0;
  if (s.settlement) {
    s.payable = optDevolucao_Pagar.Value();
    s.party = h.company + vb::Trim(perClienteFornecedor.Code());
    s.settlement_value = Money::from_double(txtTotalDevolver.Value());
    s.settlement_due = dtpVencimento.Value().value_or(vb::Now());
    s.settlement_flow =
        perFluxoDevolucao.Code().empty() ? "" : h.company + vb::Trim(perFluxoDevolucao.Code());
    s.settlement_desc = vb::Trim(txtDesc.Text());
    s.settlement_docu = vb::Trim(txtDocu_Numb.Text());
  }
  return true;
}

void frmManual_Document::write_document(const Snapshot& s) {
  const DocumentHeader& h = s.header;
  db::Connection& conn = Session().Connection();
  insert_document(h);
  std::vector<stock::StockMovement> movements;
  std::vector<int> movement_of(s.items.size(), -1);
  const vb::DateTime now = conn.server_now();
  for (std::size_t n = 0; n < s.items.size(); ++n) {
    const SavedItem& saved = s.items[n];
    if (!saved.item.moves_stock) continue;
    stock::StockMovement& m = movements.emplace_back();
    m.dData_Movimento = now;
    m.sMovimentType = h.moviment_type;
    m.sProd_Pkey = saved.item.product;
    m.sFiou_Pkey = h.key;
    m.dQtdeRef = saved.stock_quantity;
    m.dCusto = Money::from_double(saved.item.unit_price);
    m.sAlmx_Pkey = s.warehouse;
    m.sOsit_Pkey = saved.item.osit;
    movement_of[n] = static_cast<int>(movements.size()) - 1;
  }
  if (!movements.empty() && !stock::Cls_Stock().Make_Moviments_New(movements))
    throw Refusal{"A movimentação de estoque dos itens foi recusada. Nada foi gravado."};
  for (std::size_t n = 0; n < s.items.size(); ++n) {
    DocumentItem item = s.items[n].item;
    item.document = h.key;
    item.key = h.key + fmt::format("{:04d}", item.sequence);
    if (movement_of[n] >= 0) item.kardex = movements[movement_of[n]].sKardPkey;
    insert_item(item);
    if (s.items[n].di) insert_item_di(item.key, *s.items[n].di);
    if (s.items[n].references)
      for (const Cls_Referencia& ref : *s.items[n].references) insert_dependency(item.key, ref);
    if (has_nacionalizacao_)
      for (const Cls_Nacionalization& line : mvarCol_Nacionalizacao)
        if (vb::Trim(line.Prod_Pkey) == item.product) insert_buy_order_link(h.key, item.key, line);
  }
  for (const ReferencedNote& n : s.references)
    insert_reference(h.key, n.access_key, n.fiou_key, n.fiin_key);
  if (s.remittance) {
    fiscal::Cls_NotaFiscal::Gerar_Remessa_Saida(h.key, "", s.remittance_warehouse, h.cust_fkey,
                                                h.dist_fkey);
  }
  const std::string emission = day_text(h.emission);
  int parcel = 0;
  for (const Installment& in : s.installments) {
    finance::Cls_FinanceMoviment_TORE t(conn);
    t.Filial(h.branch);
    t.Cust_Fkey = h.cust_fkey;
    t.Nota_Fkey = h.key;
    t.Documento = h.number.empty() ? "0000000000" : h.number;
    t.Descricao = "NF " + t.Documento;
    t.DataEmissao = t.DataImpressao = emission;
    t.DataVencimento = day_text(in.due);
    t.ValorEmissao = in.value;
    t.Payment_Type_Fkey = in.payment_type;
    t.Mofi_Fkey = s.finance_code;
    t.CentroCusto_Fkey = s.cost_centre;
    t.Cash_Flow_Fkey = s.cash_flow;
    t.Tyde_Fkey = "2";
    t.NumeroParcela = fmt::format("{}/{}", ++parcel, s.installments.size());
    std::string key;
    if (!t.Add(false, key)) throw Refusal{"Não foi possível gerar as duplicatas da nota."};
  }
  if (s.settlement) {
    std::string key;
    bool added = false;
    // The fields a payable and a receivable of the settlement share.
    const auto fill = [&](auto& t) {
      t.Filial(h.branch);
      t.Documento = s.settlement_docu;
      t.Descricao = s.settlement_desc;
      t.DataEmissao = t.DataImpressao = emission;
      t.DataVencimento = day_text(s.settlement_due);
      t.ValorEmissao = s.settlement_value;
      t.Mofi_Fkey = s.finance_code;
      t.Cash_Flow_Fkey = s.settlement_flow;
      t.Tyde_Fkey = "2";
      t.NumeroParcela = "1/1";
    };
    if (s.payable) {
      finance::Cls_FinanceMoviment_TOPA t(conn);
      fill(t);
      t.Dist_Fkey = s.party;
      t.Nota_Fiou_Pkey = h.key;
      added = t.Add(false, key);
    } else {
      finance::Cls_FinanceMoviment_TORE t(conn);
      fill(t);
      t.Cust_Fkey = s.party;
      t.Nota_Fkey = h.key;
      t.CentroCusto_Fkey = s.cost_centre;
      added = t.Add(false, key);
    }
    if (!added) throw Refusal{"Não foi possível gerar o título do acerto da devolução."};
  }
}

bool frmManual_Document::VoqSave(std::string& sRET_Nota_Pkey) {
  const ui::BusyPointer busy;
  sRET_Nota_Pkey.clear();
  Snapshot s;
  std::string refusal;
  if (!read_document(s, refusal)) {
    exclaim(refusal);
    return false;
  }
  DocumentHeader& h = s.header;
  const std::string prefix = h.company + h.branch + h.year + h.series;
  const std::string source = Name() + ".VoqSave()";
  try {
    Marn_Generic::TransactionScope tx(source);
    try {
      h.sequence = Marn_Generic::NextCode("fiscal_document_out", prefix);
      h.key = prefix + h.sequence;
      write_document(s);
      tx.commit();
    } catch (const Refusal& r) {
      tx.rollback();
      refusal = r.text;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, source);
    if (!h.key.empty()) Marn_Generic::ReleaseCode("fiscal_document_out", h.key);
    return false;
  }
  if (!h.key.empty()) Marn_Generic::ReleaseCode("fiscal_document_out", h.key);
  if (!refusal.empty()) {
    exclaim(refusal);
    return false;
  }
  sRET_Nota_Pkey = h.key;
  return true;
}

void frmManual_Document::cmdSave_Click(int index) {
  const std::string moty = moviment_type_key();
  if (!ValuesValidation()) return;
  const std::optional<MovementType> m = movement_type(moty);
  const auto declined = [this] {
    // A release granted for this save goes with it.
    if (!validation_event_.empty())
      security::delete_event(Session().Connection(), validation_event_);
    validation_event_.clear();
  };
  if (rptDuplicatas.Records().Count() == 0 && m && m->gera_dupl &&
      !ask("O tipo de movimento escolhido solicita geração de duplicatas, mas nenhuma foi "
           "definida.\r\n\r\nConfirma essa posição?"))
    return declined();
  if (!ask("Confirma lançamento do documento?")) return declined();
  // The IPI move is undone when the save fails, so a second try starts from the same screen.
  std::optional<IpiState> before_move;
  if (ipi_value_ > Money() && m && (m->devo || m->devo_compra) &&
      ask("Foi detectado destaque de %IPI em uma nota de devolução. Deseja mover o destaque de "
          "IPI para o campo de Despesas Acessórias?")) {
    IpiState state;
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      const ui::ReportRecord& row = rptItens.Records().Record(r);
      std::array<ItemCell, 3> cells;
      const int cols[] = {kIPI, kValorBCIPI, kValorIPI};
      for (int c = 0; c < 3; ++c)
        cells[c] = {row.Item(cols[c]).Value(), row.Item(cols[c]).Caption()};
      state.cells.push_back(cells);
    }
    state.expenses = txtDespesas_Acessorias.Value();
    state.memo = txtMemo_infAdFisco.Text();
    before_move = std::move(state);
    Mover_IPI_Despesas();
  }
  std::string key;
  if (!VoqSave(key)) {
    exclaim("Não foi possível efetuar a operação!");
    if (before_move) {
      for (int r = 0;
           r < rptItens.Records().Count() && r < static_cast<int>(before_move->cells.size()); ++r) {
        ui::ReportRecord& row = rptItens.Records().Record(r);
        const int cols[] = {kIPI, kValorBCIPI, kValorIPI};
        for (int c = 0; c < 3; ++c) {
          row.Item(cols[c]).SetValue(before_move->cells[r][c].value);
          row.Item(cols[c]).SetCaption(before_move->cells[r][c].caption);
        }
      }
      txtDespesas_Acessorias.SetValue(before_move->expenses);
      txtMemo_infAdFisco.SetText(before_move->memo);
      CalculaTotais(false);
    }
    return;
  }
  bSaved = true;
  validation_event_.clear();
  if (index == 0) {
    const bool again = ask("Documento gerado com sucesso. Deseja efetuar novo lançamento?");
    Unload();
    if (again) Forms().get<frmManual_Document>().Show();
    return;
  }
  if (fiscal::Cls_NotaFiscal::PrintDocument(key, false)) {
    const std::string report = series_report(series_key());
    if (!vb::Trim(report).empty()) {
      const ui::BusyPointer busy;
      Cls_Crystal rpt;
      rpt.WindowTitle("Impressão de Documento Fiscal - PREVIEW");
      rpt.WindowState(2);
      rpt.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
      rpt.Report_Filename(report);
      rpt.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " +
                           fiscal::formula_text(vb::Trim(key)));
      rpt.ShowReport(false, false, false);
      Marn_Generic::EndWork();
    }
  }
  Unload();
}

void frmManual_Document::Form_KeyPress(int& KeyAscii) {
  ui::Control* active = ActiveControl();
  if (active == nullptr) return;
  if (KeyAscii == 13) {
    if (active == &txtDias)
      Voq_Proc::SafeSetFocus(&dtpDueDate);
    else if (active == &dtpDueDate)
      Voq_Proc::SafeSetFocus(&txtValor);
    else if (active == &txtValor)
      cmdAdd_Click();
  } else if (KeyAscii == 27) {
    if (active == &dtpEmissao)
      Voq_Proc::SafeSetFocus(&txtDias);
    else if (active == &txtValor)
      Voq_Proc::SafeSetFocus(&dtpDueDate);
  }
}

bool frmManual_Document::confirm_close() {
  return bSaved || ask("Confirma fechamento da tela? Os dados não salvos serão perdidos.");
}

void frmManual_Document::cmdCancelar_Click() {
  if (confirm_close()) Unload();
}

// The user's closings (the close box, the main window's) ask here; the program's own closings
// ask first where they may lose work (cancel, reopening the form for another document).
void frmManual_Document::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormCode) return;
  if (!confirm_close()) Cancel = 1;
}

void frmManual_Document::Form_Unload(int& Cancel) {
  (void)Cancel;
  // The item dialog's instance goes with the form, so its next use starts afresh.
  if (const auto& closed = manual_document_dialogs().form_closed) closed();
}

}  // namespace invoicing
