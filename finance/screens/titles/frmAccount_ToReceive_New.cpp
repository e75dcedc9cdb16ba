#include "finance/screens/titles/frmAccount_ToReceive_New.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/main_window_services.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/titles/title_form_bag.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

using finance::titles::TitleRow;

namespace {

enum Tab : int { kPrincipal = 0, kOutros, kMovimentos, kRenegociacao, kCnab, kBoleto };

constexpr const char* kInvoiceNote =
    "Segue abaixo dados referente à Nota Fiscal de Saída que originou este Título. Caso conste a "
    "informação N/A, o título foi cadastrado manualmente e não foi criado mediante Faturamento. "
    "Para alterar ou atrelar o título a uma Nota, selecione a opção \"ATRELAR\"";

void title_columns(ui::ListView& list) {
  list.SetView(ui::lvwReport);
  list.SetFullRowSelect(true);
  list.AddColumn(-1, "", "Documento", 1800);
  list.AddColumn(-1, "", "Emissão", 1200);
  list.AddColumn(-1, "", "Vencimento", 1200);
  list.AddColumn(-1, "", "Valor Emissão", 1500, ui::lvwColumnRight);
}

}  // namespace

frmAccount_ToReceive_New::frmAccount_ToReceive_New() : TitleForm("frmAccount_ToReceive_New", 2) {
  SetCaption("Título à Receber");
  perSacado.SetCodeWidth(6);
  txtID.SetLocked(true);
  txtParcela_Final.SetMaxLength(6);
  txtCartao_Autorizacao.SetMaxLength(30);
  lblNotaFiscal.SetCaption(kInvoiceNote);
  title_columns(lvwRenegotiation);
  title_columns(lvwRenegotiation_New);
  lvwCNAB.SetView(ui::lvwReport);
  lvwCNAB.SetFullRowSelect(true);
  for (const char* c : {"Data", "Tipo", "Valor", "Retorno do Banco", "Ocorrência", "Valor Pago",
                        "Juros", "Multa", "Cód Título no Banco"})
    lvwCNAB.AddColumn(-1, "", c, 1200);
  lvwCNAB.AddColumn(-1, "", "cnfi_pkey", 0);
  lvwSerasa.SetView(ui::lvwReport);
  lvwSerasa.SetFullRowSelect(true);
  lvwSerasa.AddColumn(-1, "", "Data", 1200);
  lvwSerasa.AddColumn(-1, "", "Arquivo", 3000);
  lvwSerasa.AddColumn(-1, "", "Usuário", 2000);
  lvwSerasa.AddColumn(-1, "", "sefs_pkey", 0);
  cmdBoleto_Print.SetEnabled(false);
  layout();

  perSacado.Search = [this](std::string& k, bool& f, int m) { perSacado_Search(k, f, m); };
  perSacado.Change = [this] { cmdDetalhes.SetEnabled(false); };
  cmdDetalhesNF.Click = [this] { cmdDetalhesNF_Click(); };
  cmdRenegocicacao_Associar.Click = [this] { cmdRenegocicacao_Associar_Click(); };
  cmdDetalhar_1.Click = [this] { cmdDetalhar_1_Click(); };
  cmdDetalhar_2.Click = [this] { cmdDetalhar_2_Click(); };
  cmdBoleto_Print.Click = [this] { cmdBoleto_Print_Click(); };
  cmdFileDetail.Click = [this] { cmdFileDetail_Click(); };
}

void frmAccount_ToReceive_New::layout() {
  const char* tabs[] = {"Principal",    "Outros Dados",  "Movimentações Financeiras",
                        "Renegociação", "CNAB e Serasa", "Boleto"};
  for (int i = 0; i < 6; ++i) tabReceber.SetTabCaption(i, tabs[i]);

  ui::Placement form(*this);
  form.wide(tabReceber).buttons({lblFilial, cboFilial, cmdCopiar, cmdSalvar, cmdSair});

  place_main_tab(tabReceber, "Identificação do Sacado:", nullptr, nullptr);

  ui::Placement other(tabReceber, kOutros);
  other.wide(fraDesdobramento)
      .wide(fraNotaFiscal)
      .wide(fraPedido)
      .wide(fraRebate)
      .field("Observações:", txtMemo);
  ui::Placement(fraDesdobramento)
      .row()
      .field("Sequencia Parcela Final:", txtParcela_Final)
      .field("Nº Autorização:", txtCartao_Autorizacao)
      .done()
      .row()
      .field("Bandeira:", cboCartao_Administradora)
      .field("Administradora:", cboManager);
  ui::Placement(fraNotaFiscal)
      .wide(lblNotaFiscal)
      .row()
      .field("Nº:", panNFNumero)
      .field("Série:", panNFSerie)
      .field("Total:", panNFTotal)
      .done()
      .buttons({cmdAtrelarNF, cmdDetalhesNF});
  ui::Placement(fraPedido)
      .row()
      .field("Pedido:", panPedido_Venda_Numero)
      .field("Cliente:", panPedido_Venda_Cliente)
      .field(cmdAtrelar_Pedido);
  ui::Placement(fraRebate)
      .row()
      .field("Percentual Rebate:", panRebate_Percentual)
      .field("Valor Rebate:", panRebate_Valor)
      .field("Total Rebatido:", panTotal_Rebatido);

  ui::Placement moves(tabReceber, kMovimentos);
  moves.field("ID:", txtID).wide(CommandBars).wide(rptMofi).wide(panMemo);

  ui::Placement renegotiation(tabReceber, kRenegociacao);
  renegotiation.field("Títulos Renegociados que Originaram este Título:", lvwRenegotiation)
      .buttons({cmdDetalhar_1, cmdRenegocicacao_Associar})
      .field("Títulos Gerados a partir deste através de Renegociação:", lvwRenegotiation_New)
      .buttons({cmdDetalhar_2});

  ui::Placement files(tabReceber, kCnab);
  files.field("Movimentações de Cobrança via Troca de Arquivos com o Banco:", lvwCNAB)
      .buttons({cmdFileDetail})
      .field("Registros de Envio do Título para o Relato Serasa:", lvwSerasa);

  ui::Placement boleto(tabReceber, kBoleto);
  boleto.row()
      .field("Banco:", panBoleto_Banco)
      .field("Conta Corrente Vinculada:", panBoleto_CC)
      .done()
      .row()
      .field("Carteira:", panBoleto_Carteira)
      .field("Nosso Número:", panBoleto_NossoNumero)
      .done()
      .field("Mensagem Corpo Boleto:", panBoleto_Msg)
      .field("Mensagem Mora:", panBoleto_Msg_Mora)
      .field("Mensagem Multa:", panBoleto_Msg_Multa)
      .row()
      .field("Data Impressão 1ª Via:", panBoleto_Print_1)
      .field("Data Impressão 2ª Via:", panBoleto_Print_2)
      .done()
      .buttons({cmdBoleto_Print});
}

void frmAccount_ToReceive_New::Form_Load() {
  tabReceber.SetTab(kPrincipal);
  common_start_up();
  dtpDue__Date.SetValue(vb::Date());
  dtpPrin_Date.SetValue(vb::Date());
  fill_combo(cboCartao_Administradora, finance::titles::card_brands(), "", false);
  fill_combo(cboManager, finance::titles::card_managers(), "", true);
  dtpData_Carteira.SetValue(vb::Date());
  dtpData_Carteira.SetValue(std::nullopt);
  core::set_main_watermark(rptMofi);
}

void frmAccount_ToReceive_New::VoqNew() {
  Load();
  start_new_title();
  lblVenctoOriginal_Label.SetVisible(false);
  panVenctoOriginal.SetVisible(false);
  panValu_Quitado.SetCaption("");
  cmdBoleto_Print.SetEnabled(false);
}

void frmAccount_ToReceive_New::perSacado_Search(std::string& key, bool& found, int mode) {
  party_lookup(key, found, mode, [](std::string& chosen) {
    Cls_Search_Customer search;
    if (!search.ShowSearch(false)) return false;
    chosen = search.CustomerKey();
    return true;
  });
}

void frmAccount_ToReceive_New::set_own_updatable(bool updatable) {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtCartao_Autorizacao, &cboCartao_Administradora,
                                           &cboManager, &cmdAtrelarNF, &cmdBoleto_Print})
    c->SetEnabled(updatable);
}

void frmAccount_ToReceive_New::load_own_columns(const TitleRow& row) {
  txtID.SetText(row.text("pkey"));
  txtCartao_Autorizacao.SetText(row.text("numero_autorizacao"));
  const std::string brand = row.text("crca_fkey");
  if (!brand.empty())
    cboCartao_Administradora.SetText(vb::Mid(brand, 3) + " - " +
                                     finance::titles::card_brand_description(brand));
  else if (cboCartao_Administradora.ListCount() > 0)
    cboCartao_Administradora.SetListIndex(0);
  const std::string manager = row.text("crdmg_id");
  if (!manager.empty())
    select_by_key(cboManager, manager, 10);
  else if (cboManager.ListCount() > 0)
    cboManager.SetListIndex(0);
  const std::string bank = row.text("bank_code");
  panBoleto_Banco.SetCaption(bank + "-" + row.text("bank_desc"));
  panBoleto_CC.SetCaption(row.text("bacc_code"));
  panBoleto_CC.SetTag(row.text("boleto_bacc_fkey"));
  panBoleto_Carteira.SetCaption(row.text("boleto_carteira"));
  panBoleto_NossoNumero.SetCaption(row.text("boleto_nosso_numero"));
  panBoleto_Msg.SetCaption(row.text("boleto_msg_corpo"));
  panBoleto_Msg_Mora.SetCaption(row.text("msg_mora"));
  panBoleto_Msg_Multa.SetCaption(row.text("msg_multa"));
  const double final_sequence =
      finance::engine::cut(finance::engine::money(row["sequ_final"]), 2).to_double();
  txtParcela_Final.SetText(vb::Format(db::Value(final_sequence), "0.##"));
  if (vb::Right(txtParcela_Final.Text(), 1) == ",")
    txtParcela_Final.SetText(
        vb::Left(txtParcela_Final.Text(), vb::Len(txtParcela_Final.Text()) - 1));
  show_rebate(row);
  for (auto [panel, column] : {std::pair{&panBoleto_Print_1, "boleto_1a_via_datetime"},
                               {&panBoleto_Print_2, "boleto_2a_via_datetime"}})
    panel->SetCaption(row[column].is_null() || row[column].is_empty()
                          ? std::string()
                          : vb::Format(row[column], "dd/MM/yyyy hh:mm"));
  cmdAtrelar_Pedido.SetEnabled(true);
}

void frmAccount_ToReceive_New::show_rebate(const TitleRow& row) {
  // The stored percentage with its decimals past the second cut, not rounded.
  const double p =
      finance::engine::cut(finance::engine::money(row["rebate_percentual"]), 2).to_double();
  const double v = vb::Val(Marn_Generic::SqlNumber(db::Value(txtValu.Text()), 2));
  const double r = v * p / 100;
  panRebate_Percentual.SetCaption(vb::Format(db::Value(p), "Standard") + "%");
  panRebate_Valor.SetCaption(vb::Format(db::Value(r), "Currency"));
  panTotal_Rebatido.SetCaption(vb::Format(db::Value(v - r), "Currency"));
}

void frmAccount_ToReceive_New::load_panels() {
  LoadInvoiceAndOrderPanels();
  LoadRenegotiationGrids();
  LoadCnabHistory();
  LoadSerasaHistory();
}

void frmAccount_ToReceive_New::LoadInvoiceAndOrderPanels() {
  if (InvoiceKey.empty()) {
    cmdDetalhesNF.SetEnabled(false);
  } else {
    cmdDetalhesNF.SetEnabled(true);
    if (const auto invoice = finance::titles::invoice_panel(InvoiceKey)) {
      panNFNumero.SetCaption(vb::Trim(invoice->number));
      panNFNumero.SetTag("");
      panNFSerie.SetCaption(invoice->series_name);
      panNFTotal.SetCaption(vb::Format(db::Value(invoice->total), "Currency"));
    } else if (finance::titles::is_invoice_group(InvoiceKey)) {
      panNFNumero.SetCaption(finance::titles::invoice_number(InvoiceKey));
      panNFNumero.SetTag(InvoiceKey);
      panNFSerie.SetCaption("GRUPO");
      panNFTotal.SetCaption("-");
    } else {
      panNFNumero.SetCaption("INEXISTENTE");
      panNFNumero.SetTag("");
      panNFSerie.SetCaption("-");
      panNFTotal.SetCaption("-");
    }
  }
  const std::optional<finance::titles::SalesOrderPanel> order =
      SalesOrderKey.empty() ? std::nullopt : finance::titles::sales_order_panel(SalesOrderKey);
  panPedido_Venda_Numero.SetCaption(SalesOrderKey.empty() ? "INEXISTENTE"
                                    : order               ? vb::Trim(order->number)
                                                          : std::string());
  panPedido_Venda_Cliente.SetCaption(order ? order->customer_alias : std::string());
}

bool frmAccount_ToReceive_New::VoqSave() {
  finance::Cls_FinanceMoviment fm;
  finance::Cls_FinanceMoviment_TORE& t = fm.Account_ToReceive;
  fill_common_bag(t);
  t.Cust_Fkey = company_key(perSacado.Code());
  if (!vb::Trim(current_key_).empty()) t.Nota_Fkey = vb::Trim(InvoiceKey);
  t.CentroCusto_Fkey = "01001001";
  t.Cartao_Autorizacao = vb::Trim(txtCartao_Autorizacao.Text());
  if (cboCartao_Administradora.ListIndex() > 0)
    t.Crca_Fkey = Session().CompanyCode + vb::Left(cboCartao_Administradora.Text(), 3);
  if (cboManager.ListIndex() > 0) t.Crdmg_ID = item_key(cboManager, 10);
  t.Sequencia_Final = static_cast<int>(
      db::Value(vb::Val(Marn_Generic::SqlNumber(db::Value(txtParcela_Final.Text()), 2))).to_long());
  const bool stored = finance::titles::save_receivable(fm, current_key_);
  cmdBoleto_Print.SetEnabled(true);
  return stored;
}

void frmAccount_ToReceive_New::single_receipt(const ui::ReportRecord& /*row*/, vb::Currency amount,
                                              vb::DateTime date) {
  finance::Cls_FinanceMoviment fm;
  fm.Account_ToReceive.Show_Ticket(amount, vb::Trim(perSacado.Description()), date,
                                   "REF. TÍTULO RECEBER: " + txtDocu_Numb.Text(), current_key_);
}

void frmAccount_ToReceive_New::amount_receipt(vb::Currency amount) {
  finance::Cls_FinanceMoviment fm;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  fm.Account_ToReceive.Show_Ticket(amount, vb::Trim(perSacado.Description()),
                                   vb::DateTime::from_day_number(now.day_number()), "",
                                   current_key_);
}
