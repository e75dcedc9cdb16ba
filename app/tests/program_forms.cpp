#include "app/tests/program_forms.h"

#include <type_traits>

#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/screens/start_panel/frmResumo.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"
#include "finance/screens/reports/frmCustomer_Analise_Finance.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/kit/frmManual_Document_Boom.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "invoicing/screens/manual_dialogs/referenced/frmBuscar_Nota_Fiscal_Referenciada.h"
#include "invoicing/screens/manual_dialogs/referenced/frmNF_Referenciada.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "production/screens/reservation/frmNaoEmpenhados.h"
#include "purchasing/screens/supplier_rating/frmDistributor_Analise_ComprasFat.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/screens/budgets/frmAprovacao_Orcamento.h"
#include "sales/screens/budgets/frmBudget_Maintenance_Legend.h"
#include "sales/screens/budgets/frmBudget_ToSellOrder.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens_Mod2.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Preco_Contrato.h"
#include "sales/screens/order_entry/frmPedVenda_rooms.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"
#include "sales/screens/order_release/frmEdit_FatParcelas.h"
#include "sales/screens/vouchers/frmBuyer_Account_Detail.h"
#include "security/login/first_administrator.h"
#include "services/screens/inspection/frmOS_Identificacao.h"
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"
#include "services/screens/inspection/frmOS_Identificacao_Mang.h"

#define FORM_INCLUDES
#include "program_forms.inc"
#undef FORM_INCLUDES

namespace {

// A form class the program opens as it is; bases of forms (abstract, or built with arguments)
// are left out.
template <class F>
void add_program_form(std::vector<ProgramForm>& forms, const char* name) {
  if constexpr (std::is_base_of_v<ui::Form, F> && std::is_default_constructible_v<F> &&
                !std::is_abstract_v<F>) {
    forms.push_back({name, [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); }});
  }
}

// A budget of three lines, one cut to size, with part of their stock, as a user saves it
// before approving it and turning it into an order.
std::string sample_budget(db::Connection& conn) {
  conn.execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_stat)"
      " VALUES ('01000001', '000001', 'CLIENTE DE EXEMPLO LTDA', 'CLIENTE DE EXEMPLO', 'SP');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
      " VALUES ('01VEND', 'VENDA', 'S', 1);"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
      " ('11111111-1111-1111-1111-111111111111', 'PRINCIPAL');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES"
      " ('01P1', '0001234', 'PARAFUSO SEXTAVADO M8', '1'),"
      " ('01P2', '0004321', 'CHAPA DE AÇO 2MM', '1'), ('01P3', '0007777', 'ARRUELA LISA', '1');"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) VALUES ('01P1', '11111111-1111-1111-1111-111111111111', '0', 500, 0),"
      " ('01P2', '11111111-1111-1111-1111-111111111111', '0', 5, 0),"
      " ('01P3', '11111111-1111-1111-1111-111111111111', '0', 0, 0);");
  Cls_Sell_Order_Budget b;
  b.Filial = "001";
  b.Cust_Fkey = "01000001";
  b.Moty_Fkey = "01VEND";
  b.Regi_Date = vb::DateTime::from_parts(2024, 3, 5);
  const struct {
    const char* key;
    const char* code;
    const char* desc;
    double qty, length;
  } lines[] = {{"01P1", "0001234", "PARAFUSO SEXTAVADO M8", 120, 0},
               {"01P2", "0004321", "CHAPA DE AÇO 2MM", 3, 2},
               {"01P3", "0007777", "ARRUELA LISA", 40, 0}};
  int orde = 0;
  for (const auto& l : lines) {
    Cls_Sell_Order_Budget_Item i;
    i.Orde = ++orde;
    i.Prod_Fkey = l.key;
    i.Prod_Bar__Code = l.code;
    i.Prod_Desc = l.desc;
    i.Qty = l.qty;
    i.Comprimento = l.length;
    i.Unit_Pric = 2.5;
    b.AddItem(i);
  }
  b.Save();
  return b.Pkey;
}

// The manual document's kit, referenced-note search and referenced-note dialogs, filled as a
// user leaves them before confirming.
void prepare_manual_dialogs(ui::Form& form, db::Connection& conn) {
  auto* kit = dynamic_cast<invoicing::frmManual_Document_Boom*>(&form);
  auto* search = dynamic_cast<invoicing::frmBuscar_Nota_Fiscal_Referenciada*>(&form);
  auto* release = dynamic_cast<invoicing::frmNF_Referenciada*>(&form);
  if (!kit && !search && !release) return;
  conn.execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_stat, moty_gera_nota,"
      " moty_cfop_code) VALUES ('01VEND', 'VEND', 'VENDA DE MERCADORIA', 0, 1, '5102');"
      "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES ('5102',"
      " '5.102', 'VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS') ON CONFLICT DO NOTHING;"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_stat) VALUES"
      " ('01000001', '000001', 'COMERCIAL ALFA LTDA', 'COMERCIAL ALFA', 'SP');"
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia) VALUES ('01000009',"
      " '000009', 'FORNECEDOR BETA LTDA', 'FORNECEDOR BETA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES"
      " ('01P1', '0001234', 'PARAFUSO SEXTAVADO M8', 'UN'), ('01P2', '0004321',"
      " 'CHAPA DE AÇO 2MM', 'PC');"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type, fiin_code,"
      " fiin_date, fiin_valu, fiin_nfe_chave_acesso, fiin_fimo_fkey) VALUES ('IN1', '01000009',"
      " '1', '0000004567', '2024-03-01', 1250.8,"
      " '35240311222333000181550010000045671000045678', '55');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
      " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_pric) VALUES ('I1', 'IN1',"
      " '01P1', '0001234', 'PARAFUSO SEXTAVADO M8', 500, 0.35), ('I2', 'IN1', '01P2', '0004321',"
      " 'CHAPA DE AÇO 2MM', 12, 180);");
  form.Load();
  if (kit) {
    kit->Cust_Pkey("01000001");
    kit->cboMoty.SetListIndex(0);
    kit->cboUnitario.SetListIndex(3);
    kit->perFornecedor.SetCode("000009");
    kit->perFornecedor.RaiseLookup(ui::kLookupCode);
    kit->cboSerie.SetListIndex(1);
    kit->txtNumero.SetText("4567");
    kit->cmdLocalizar_Click();
    kit->cboTipo_Produto.SetListIndex(0);
    kit->cboMovimenta_Estoque.SetListIndex(0);
  }
  if (search) {
    search->perDist.SetCode("000009");
    search->perDist.RaiseLookup(ui::kLookupCode);
    search->txtType.SetText("1");
    search->txtCode.SetText("4567");
    search->cmdBuscar_Terceiros_Click();
  }
  if (release) {
    release->perCliente.SetCode("000001");
    release->perCliente.RaiseLookup(ui::kLookupCode);
    release->cboTipoMovimento.SetListIndex(1);
    release->optUnitario_Origem.SetValue(true);
    release->VoqLoad_Fiit({"I1", "I2"});
  }
}

// The identification screens open for an order that withdrew an extinguisher, a hose and a
// cylinder, each with its unit row (they close at once for an order with nothing to identify).
void prepare_identification_screens(ui::Form& form, db::Connection& conn) {
  auto* extinguishers = dynamic_cast<services::inspection::frmOS_Identificacao*>(&form);
  auto* hoses = dynamic_cast<services::inspection::frmOS_Identificacao_Mang*>(&form);
  auto* cylinders = dynamic_cast<services::inspection::frmOS_Identificacao_Cilindro*>(&form);
  if (!extinguishers && !hoses && !cylinders) return;
  conn.execute_script(
      "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_previsao_atendimento, oser_regi_date)"
      " VALUES ('OSI', '0000000001', '2025-03-10', '2025-03-01');"
      "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('ATV', 'RECARGA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
      " ('PEX', 'EX0001', 'EXTINTOR PQS 4KG'), ('PMG', 'MG0001', 'MANGUEIRA 15M'),"
      " ('PCL', 'CILAL0001', 'CILINDRO FM-200');"
      "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
      " osrt_qtde_retirada) VALUES ('REX', 'OSI', 'PEX', 1), ('RMG', 'OSI', 'PMG', 1),"
      " ('RCL', 'OSI', 'PCL', 1);"
      "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
      " osrs_oper_fkey, osrs_previsto) VALUES ('UEX', 'OSI', 'REX', 'ATV', 0),"
      " ('UMG', 'OSI', 'RMG', NULL, 1), ('UCL', 'OSI', 'RCL', NULL, 0);");
  form.Load();
  if (extinguishers) extinguishers->VoqLoad("OSI");
  if (hoses) hoses->VoqLoad("OSI");
  if (cylinders) cylinders->VoqLoad("OSI");
}

}  // namespace

std::vector<ProgramForm> program_forms() {
  std::vector<ProgramForm> forms;
#define FORM(type, name) add_program_form<type>(forms, name);
#include "core/screens/forms/form_instances.h"
#include "program_forms.inc"
#undef FORM
  return forms;
}

void prepare_program_form(ui::Form& form, db::Connection& conn) {
  // The start panel shows its sales and billing tabs to every user of the test.
  if (dynamic_cast<analytics::start_panel::frmResumo*>(&form))
    conn.execute("UPDATE VOQ_User SET cuse_bom_dia_vendas = 1, cuse_bom_dia_faturamento = 1");
  // So does the Quenda sales summary.
  if (dynamic_cast<custom::frmResumo_QUENDA*>(&form))
    conn.execute("UPDATE VOQ_User SET cuse_bom_dia_vendas = 1, cuse_bom_dia_faturamento = 1");
  // The CRM event form opens for a customer beside the history of its events.
  if (auto* event = dynamic_cast<frmCRM_Follow_UP*>(&form)) {
    conn.execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
        " 'COMERCIAL ALFA LTDA');"
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_cust_fkey, crmf_owner_cuse_fkey,"
        " crmf_data_inicio, crmf_data_termino, crmf_assunto, crmf_memo) SELECT 'EV1', '1',"
        " '01000001', cuse_pkey, '2024-05-10 14:00', '2024-05-10 15:00', 'Visita ao cliente',"
        " 'Apresentar a nova tabela de preços.' FROM VOQ_User ORDER BY cuse_pkey LIMIT 1;");
    event->Event_Mode(3);
    event->Cust_Pkey("01000001");
    event->CRM_Layout(20);
  }
  // The voucher detail shows one voucher with two items and its plan.
  if (auto* detail = dynamic_cast<sales::vouchers::frmBuyer_Account_Detail*>(&form)) {
    conn.execute_script(
        "INSERT INTO Buyer_Account (buac_pkey, buac_code, buac_site, buac_regi_date,"
        " buac_buye_name, buac_memo) VALUES ('VALE1', '0000000001', '001', '2024-05-02 10:00',"
        " 'JOSÉ DA SILVA', 'ENTREGA NA OBRA');"
        "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_bar__code,"
        " buai_prod_desc, buai_prod_unit, buai_qty, buai_unit_pric, buai_order) VALUES"
        " ('VI1', 'VALE1', '0001234', 'PARAFUSO SEXTAVADO M8', 'UN', 120, 0.35, 1),"
        " ('VI2', 'VALE1', '0004321', 'CHAPA DE AÇO 2MM', 'UN', 3, 180, 2);"
        "INSERT INTO Buyer_Account_ToReceive (buto_buac_fkey, buto_sequ, buto_days, buto_perc)"
        " VALUES ('VALE1', 1, 30, 100);");
    detail->CurrentKey("VALE1");
  }
  // The invoicing screen opens the due-date dialog on an installment of an order.
  if (auto* due = dynamic_cast<sales::frmEdit_FatParcelas*>(&form)) {
    conn.execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_valu) VALUES ('PV1', 1500);"
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_perc, seto_acpa_fkey)"
        " VALUES ('PARC1', 'PV1', 50, '002');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso) VALUES"
        " ('001', 'DINHEIRO', 1), ('002', 'BOLETO BANCÁRIO', 2), ('003', 'PIX', 3);");
    due->SetCurrentKey("PARC1");
    due->SetDataVencimento(vb::DateAdd("d", 30, vb::Date()));
  }
  // The manual fiscal document on its items page with a customer and three items.
  if (auto* manual = dynamic_cast<invoicing::frmManual_Document*>(&form)) {
    conn.execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_gera_nota, moty_inclusao_manual) VALUES ('01VEND', 'VENDA DE MERCADORIA', 'S',"
        " 1, 1, 1);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_adrr, cust_numb, cust_city,"
        " cust_stat, cust_coun, cust_docu_01, cust_is___ente) VALUES ('01000001', '000001',"
        " 'COMERCIAL ALFA LTDA', 'RUA DAS FLORES', '100', 'Campinas', 'SP', 'BRASIL',"
        " '11222333000181', 1);");
    manual->after_load = [](invoicing::frmManual_Document& f) {
      f.cboTipoMovimento.SetListIndex(1);
      f.perCliente.SetCode("000001");
      f.perCliente.RaiseLookup(ui::kLookupCode);
      f.optRecalcular_Itens_NAO.SetValue(true);
      const struct {
        const char* code;
        const char* desc;
        double qty, price;
      } lines[] = {{"0001234", "PARAFUSO SEXTAVADO M8", 120, 0.35},
                   {"0004321", "CHAPA DE AÇO 2MM", 3, 180},
                   {"0007777", "ARRUELA LISA", 40, 0.12}};
      for (const auto& l : lines) {
        invoicing::manual::ItemLine line;
        line.product = std::string("01") + l.code;
        line.code = l.code;
        line.description = l.desc;
        line.unit = "UN";
        line.cfop = "5.102";
        line.quantity = l.qty;
        line.unit_price = l.price;
        line.list_price = l.price;
        line.moves_stock = true;
        f.add_item_row(invoicing::manual::item_row(line));
      }
      f.Formata_Itens();
      f.CalculaTotais(false);
      f.TabNota.SetTab(2);
    };
  }
  // The manual document's item dialog filled with a product of a sale.
  if (auto* item = dynamic_cast<invoicing::frmManual_Document_Add*>(&form)) {
    conn.execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas,"
        " prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2, Prod_Trib_Situ_A, Prod_Trib_Situ,"
        " prod_sell_price, prod_sell_pric2) VALUES ('01P1', '0001234', 'PARAFUSO SEXTAVADO M8',"
        " 'UN', '73181500', 18, 100, 5, '0', '00', 0.45, 0.40);");
    auto& document = Forms().get<invoicing::frmManual_Document>();
    document.Load();
    item->Load();
    item->Opener(document);
    item->Stock_Rules(true, true);
    item->perItem.SetCode("0001234");
    item->perItem.RaiseLookup(ui::kLookupCode);
    item->txtDesc_Tecn.SetText("Aço carbono zincado, rosca métrica");
    item->txtQty.SetValue(120);
    item->txtQty_Change();
    for (ui::TextBox* code : {&item->txtCST_IPI, &item->txtCST_PIS, &item->txtCST_Cofins})
      code->SetText(code == &item->txtCST_IPI ? "50" : "01");
    item->txtICMS_Valor_Base.SetValue(54);
    item->txtICMS_Valor.SetValue(9.72);
  }
  // The referencing dialog with the items of an own note found.
  if (auto* reference = dynamic_cast<invoicing::frmManual_Document_Ref*>(&form)) {
    conn.execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo) VALUES ('1', 'SERIE"
        " UM', 0) ON CONFLICT DO NOTHING;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
        " prod_trib_situ) VALUES ('01P1', '0001234', 'PARAFUSO SEXTAVADO M8', 'UN', '1', '00'),"
        " ('01P2', '0004321', 'CHAPA DE AÇO 2MM', 'KG', '1', '00'), ('01P3', '0007777',"
        " 'ARRUELA LISA', 'UN', '1', '00');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_seri, fiou_docu_numb,"
        " fiou_date, fiou_moty_fkey, fiou_valu, fiou_cust_desc, fiou_deli_stat,"
        " fiou_nfe_chave_acesso) VALUES ('N1', '4', '1', '0000000123', '2024-03-05', '01VEND',"
        " 586.80, 'COMERCIAL ALFA LTDA', 'SP', '35240311222333000181550010000001231000001230');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_tax1_rate,"
        " fiot_tax2_rate, fiot_clas_fkey) VALUES ('O1', 'N1', '01P1', '0001234', 'PARAFUSO"
        " SEXTAVADO M8', 120, 0.35, 18, 5, '5102'), ('O2', 'N1', '01P2', '0004321', 'CHAPA DE"
        " AÇO 2MM', 3, 180, 18, 10, '5102'), ('O3', 'N1', '01P3', '0007777', 'ARRUELA LISA',"
        " 40, 0.12, 18, 0, '5102');");
    reference->Load();
    reference->cboSerie.SetListIndex(0);
    reference->txtSaida_Docu_Numb.SetText("123");
    reference->cmdBuscar_Nossa_Click();
  }
  if (auto* analysis = dynamic_cast<purchasing::frmDistributor_Analise_ComprasFat*>(&form)) {
    conn.execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000001', '000001', 'FORNECEDOR DE EXEMPLO')");
    analysis->SetCurrentKey("01000001");
  }
  if (auto* sales = dynamic_cast<analytics::sales_centre::frmCustomer_Analise_VendasFat*>(&form)) {
    conn.execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES ('01000009',"
        " '000009', 'CLIENTE DE EXEMPLO LTDA', 'CLIENTE DE EXEMPLO') ON CONFLICT DO NOTHING");
    sales->CurrentKey("01000009");
  }
  if (auto* position = dynamic_cast<finance::reports::frmCustomer_Analise_Finance*>(&form)) {
    conn.execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES ('01000009',"
        " '000009', 'CLIENTE DE EXEMPLO LTDA', 'CLIENTE DE EXEMPLO') ON CONFLICT DO NOTHING");
    position->SetCurrentKey("01000009");
  }
  if (auto* sales = dynamic_cast<analytics::sales_centre::frmProduct_Analise_VendasFat*>(&form)) {
    conn.execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('01P9', '0009999',"
        " 'PARAFUSO SEXTAVADO M8') ON CONFLICT DO NOTHING");
    sales->CurrentKey("01P9");
  }
  if (auto* shortage = dynamic_cast<production::frmNaoEmpenhados*>(&form)) {
    shortage->lblMsg.SetCaption(
        "Os itens abaixo não possuem saldo disponível suficiente para empenho. As configurações "
        "atuais impedem que o pedido seja salvo sem que todos os itens possam ser empenhados.");
    ui::ListItem& item = shortage->lvwProd.AddItem(-1, "", "0001234 - PARAFUSO SEXTAVADO M8");
    item.SetSubItems(1, "12.00");
    item.SetSubItems(2, "3.50");
  }
  if (auto* choice = dynamic_cast<sales::frmBudget_ToSellOrder*>(&form))
    choice->VoqLoad(sample_budget(conn), "01VEND", false);
  if (auto* approval = dynamic_cast<sales::frmAprovacao_Orcamento*>(&form))
    approval->VoqLoad(sample_budget(conn));
  if (auto* legend = dynamic_cast<sales::frmBudget_Maintenance_Legend*>(&form)) {
    conn.execute(
        "INSERT INTO Budget_Position (bupo_pkey, bupo_desc, bupo_color) VALUES ('L1',"
        " 'EM NEGOCIAÇÃO', 65535), ('L2', 'FECHADO', 32768), ('L3', 'PERDIDO', 255)");
    legend->Load_Legend_Budget();
  }
  if (auto* rooms = dynamic_cast<sales::frmPedVenda_Ambientes*>(&form)) {
    const std::string budget = sample_budget(conn);
    conn.execute(
        "UPDATE Sell_Order_Budget_Iten SET sebi_ambiente = 'COZINHA', sebi_ambiente_ordem = 1"
        " WHERE sebi_orde = 2");
    rooms->VoqLoad(budget);
  }
  // The KRT price formation opens only for the group its setting names, on a document's lines.
  if (auto* krt = dynamic_cast<sales::frmFormar_Preco_Venda_KRT_Novo*>(&form)) {
    conn.execute_script(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('PRECO_KRT', 'PREÇOS KRT');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('KRT_GRUPO_ACESSO_TELA_PRECO',"
        " 'PRECO_KRT');");
    conn.execute(
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('PRECO_KRT', $1)",
        {db::Value(Session().UserKey)});
    sales::Cls_Formar_Preco_KRT_Item line;
    line.Codigo = "0001234";
    line.Descricao = "PARAFUSO SEXTAVADO M8";
    line.UN = "UN";
    line.Preco_Tabela = 3.5;
    line.IPI_Perc_Compra = 10;
    line.Quantidade = 12;
    line.Lista_Preco = 2;
    krt->Adicionar(line);
    krt->Entrada_Aliquota_ICMS(18);
  }
  // The entry form's packaging and contract-price dialogs, on a product sold in boxes of 100
  // and 12 and a customer with two contract prices.
  const bool packaging = dynamic_cast<sales::frmPedVenda_Embalagens*>(&form) != nullptr;
  const bool kits = dynamic_cast<sales::frmPedVenda_Embalagens_Mod2*>(&form) != nullptr;
  auto* contract = dynamic_cast<sales::frmPedVenda_Preco_Contrato*>(&form);
  if (packaging || kits || contract) {
    conn.execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
        " prod_prmo_fkey) VALUES ('PA', '0001234', 'PARAFUSO SEXTAVADO M8', 'UN', '1', NULL),"
        " ('PB', 'CX-100', 'CAIXA COM 100 PARAFUSOS M8', 'CX', '2', 'MB'),"
        " ('PC', 'CX-12', 'CAIXA COM 12 PARAFUSOS M8', 'CX', '2', 'MC');"
        "INSERT INTO Product_Mount (prmo_pkey, prmo_embalagem) VALUES ('MB', 1), ('MC', 1);"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
        " VALUES ('IB', 'MB', 'PA', 100), ('IC', 'MC', 'PA', 12);"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia) VALUES ('01000001',"
        " 'CLIENTE DE EXEMPLO LTDA', 'CLIENTE DE EXEMPLO');"
        "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric)"
        " VALUES ('C1', '01000001', 'PA', 0.35), ('C2', '01000001', 'PB', 32.9);");
  }
  if (contract) contract->VoqLoad("01000001");
  if (packaging) {
    auto& d = static_cast<sales::frmPedVenda_Embalagens&>(form);
    d.Load();
    d.cboProdutos.SetListIndex(0);
    d.txtQtde.SetText("230");
  }
  prepare_manual_dialogs(form, conn);
  prepare_identification_screens(form, conn);
}

bool sign_in_first_administrator(const db::ConnectionParams& params) {
  Session() = SessionContext{};
  Session().set_connection(std::make_unique<db::Connection>(params));
  Marn_Generic::ResetTransactionState();
  auto admin = security::create_first_administrator(Session().Connection(), "ADMIN", "SENHA1");
  if (!admin) return false;
  Session().UserKey = admin->user_key;
  Session().UserLogin = "ADMIN";
  Session().UserName = "ADMIN";
  Session().Computer = "ESTACAO-01";
  return true;
}
