// Every report template the program opens by name is shipped in its report folder, reads
// columns its tables have, and renders a page. The names come from the sources: each quoted
// "Name.rpt" outside the tests (the report lists' seed rows included), and the names that some
// screens build at run time from their own lists (the table below, which every source that
// appends ".rpt" must be in), so a template named in new code cannot go unshipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/interop/mod_api.h"
#include "core/reports/tests/template_samples.h"
#include "core/tests/session_test.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/vb/file_names.h"
#include "platform/vb/strings.h"

namespace voq::test {
namespace {

namespace fs = std::filesystem;

// Screens that put a template's name together at run time, with every name they can reach.
// A source that appends ".rpt" to a name of its own making must be listed here.
struct BuiltNames {
  const char* source;
  std::vector<const char*> names;
};

const std::vector<BuiltNames>& built_at_run_time();

// Templates whose rows always come from their caller's statement (a table of its own making,
// "Lista"), or from a view the installation keeps itself: their own statement is not run.
bool fed_by_caller(const std::string& name) {
  for (const char* n : {"Seller_Customer_Product.rpt", "Seller_Product_Customer.rpt",
                        "Seller_Prod_Sell_Order.rpt", "Faturamento_RUVO.rpt"})
    if (vb::UCase(name) == vb::UCase(n)) return true;
  return false;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's sources: every area's .cpp and .h, and the schema files that seed the report
// lists, without the tests, the benchmarks and the helper programs.
std::vector<fs::path> program_sources() {
  const fs::path root = source_path("");
  std::vector<fs::path> files;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
        name == "bench" || name == "tools" || name == "scripts" || name == "cmake")
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string path = entry.path().generic_string();
      const std::string ext = entry.path().extension().string();
      const bool seed = ext == ".sql" && path.find("/schema/") != std::string::npos;
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && !seed)) continue;
      if (path.find("/tests/") != std::string::npos) continue;
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Opened {
  std::string name;    // as the code writes it
  std::string source;  // where, relative to the source tree
};

void PrintTo(const Opened& o, std::ostream* out) { *out << o.name << " (" << o.source << ")"; }

std::vector<Opened> opened_templates() {
  const std::regex quoted("[\"']([A-Za-z0-9_]+\\.[Rr][Pp][Tt])[\"']");
  const std::regex comment("//[^\n]*");
  const std::regex appended("\\+\\s*\"\\.[Rr][Pp][Tt]\"");
  const fs::path root = source_path("");
  std::map<std::string, Opened> by_name;  // upper-cased: the look-up ignores case
  std::set<std::string> listed;
  for (const BuiltNames& b : built_at_run_time()) listed.insert(b.source);
  std::vector<Opened> unlisted;
  for (const fs::path& file : program_sources()) {
    const std::string text = read_text(file);
    const std::string relative = fs::relative(file, root).generic_string();
    for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m)
      by_name.emplace(vb::UCase((*m)[1].str()), Opened{(*m)[1].str(), relative});
    if (std::regex_search(std::regex_replace(text, comment, ""), appended) &&
        !listed.count(relative))
      unlisted.push_back({"(nome montado em tempo de execução)", relative});
  }
  for (const BuiltNames& b : built_at_run_time())
    for (const char* n : b.names) by_name.emplace(vb::UCase(n), Opened{n, b.source});
  std::vector<Opened> out = unlisted;
  for (auto& [key, o] : by_name) out.push_back(o);
  return out;
}

class OpenedTemplateTest : public RenderingSessionTest,
                           public ::testing::WithParamInterface<Opened> {};

TEST_P(OpenedTemplateTest, IsShippedReadsRealColumnsAndRendersAPage) {
  const Opened& o = GetParam();
  ASSERT_NE(o.name[0], '(') << o.source
                            << " monta o nome de um relatório: liste-o em built_at_run_time()";
  const fs::path file = vb::existing_path_any_case(mod_API::program_report_folder() + o.name);
  ASSERT_TRUE(fs::is_regular_file(file)) << o.name << " (aberto em " << o.source << ")";
  std::shared_ptr<reports::Report> report = reports::Report::open(file);
  // The template's own statement runs on the schema: its tables, joins and columns exist.
  report->LogOn(&conn());
  const reports::ReportQuery own = report->BuildQuery();
  if (!fed_by_caller(o.name))
    EXPECT_NO_THROW(conn().open("SELECT * FROM (" + own.sql + ") AS q LIMIT 0", own.params))
        << own.sql;
  for (const std::string& name : report->SubreportNames()) {
    reports::Report& sub = report->OpenSubreport(name);
    sub.LogOn(&conn());
    const reports::ReportQuery q = sub.BuildQuery();
    EXPECT_NO_THROW(conn().open("SELECT * FROM (" + q.sql + ") AS q LIMIT 0", q.params))
        << name << ": " << q.sql;
  }
  feed_template_samples(conn(), *report, 3);
  const reports::RenderedReport pages = report->Render();
  ASSERT_FALSE(pages.pages.empty());
  bool text = false;
  for (const reports::PageItem& item : pages.pages.front().items)
    if (const auto* run = std::get_if<reports::TextRun>(&item))
      text = text || !vb::Trim(run->text).empty();
  EXPECT_TRUE(text) << "a primeira página não tem texto";
}

std::string case_name(const ::testing::TestParamInfo<Opened>& info) {
  std::string name = info.param.name[0] == '('
                         ? "Unlisted_" + std::to_string(info.index)
                         : info.param.name.substr(0, info.param.name.size() - 4);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Program, OpenedTemplateTest, ::testing::ValuesIn(opened_templates()),
                         case_name);

const std::vector<BuiltNames>& built_at_run_time() {
  static const std::vector<BuiltNames> names = {
      {"analytics/screens/invoicing/frmFiscal_Document_Out_Seri_Report.cpp",
       {"Seller_Fiscal_Document_Out_Moty_Synt.rpt", "Seller_Fiscal_Document_Out_Moviment.rpt",
        "Finance_Account_ToReceive_Serie_PaymTypeS.rpt",
        "Finance_Account_ToReceive_Synt_Model2.rpt", "Seller_Fiscal_Document_Out_Peso_Bruto.rpt",
        "Seller_Fiscal_Document_Out_Mov_Type_Anal.rpt", "Seller_Fiou_Follow_Up.rpt"}},
      {"analytics/screens/invoicing/frm_Faturamento_Report.cpp",
       {"Faturamento_RUVO.rpt",
        "Seller_Graph_Pontualidade_Mod1.rpt",
        "Seller_Graph_Pontualidade_Mod1_Marvosk.rpt",
        "Seller_Graph_Faturamento_Bruto_Mensal.rpt",
        "Seller_Fiscal_Document_Out_Vista_x_Prazo_Synt.rpt",
        "Seller_Fiscal_Document_Out_Vista_x_Prazo_Serie_Synt.rpt",
        "Seller_Fiscal_Document_Out_Vista_x_Prazo_Seller_Synt.rpt",
        "Seller_Fiscal_Document_Out_Vista_x_Prazo_Seller_Serie_Synt.rpt",
        "Seller_Faturamento_TOP_N_Synt.rpt",
        "Seller_Faturamento_TOP_N_Synt_por_Vendedor.rpt",
        "Seller_Prod_Sell_x_Prod_Cust_Anal.rpt",
        "Seller_Prod_Sell_x_Prod_Fiot_Cust_Anal.rpt",
        "Seller_Prod_Sell_x_Prod_Fiit_Cust_Anal.rpt",
        "Seller_Prod_Sell_x_Prod_Cust_Synt.rpt",
        "Seller_Prod_Sell_x_Prod_Fiot_Cust_Synt.rpt",
        "Seller_Prod_Sell_x_Prod_Fiit_Cust_Synt.rpt",
        "Seller_Faturamento_Ramo.rpt",
        "Seller_Faturamento_Fal1.rpt",
        "Seller_Faturamento_Fal2.rpt",
        "Seller_Faturamento_Fal3.rpt",
        "Seller_Faturamento_Seller_Fal1.rpt",
        "Seller_Faturamento_Seller_Fal2.rpt",
        "Seller_Faturamento_Seller_Fal3.rpt",
        "Seller_Fiscal_Document_Out_Liquido_Synt.rpt",
        "Seller_Fiscal_Document_Out_Liquido_Synt_Sopo.rpt",
        "Seller_Fiscal_Document_Out_Liquido_Synt_Day.rpt",
        "Seller_Fiscal_Document_Out_Liquido_Synt_Day_Sopo.rpt",
        "Seller_Fechamento_Sell_Mod1.rpt",
        "Seller_Fechamento_Sell_Mod2.rpt",
        "Seller_Faturamento_Cust_Not_Buy.rpt",
        "Seller_Faturamento_Cust_Not_Buy_Mod2.rpt",
        "Seller_Faturamento_Cust_Not_Buy_All.rpt",
        "Seller_Faturamento_Cust_Not_Buy_Seller.rpt",
        "Seller_Customer_Buy.rpt",
        "Seller_Customer_Buy_Seller.rpt",
        "Seller_Faturamento_Cust_Synt.rpt",
        "Seller_Faturamento_Cust_Anal.rpt",
        "Seller_Faturamento_Seller_Synt.rpt",
        "Seller_Faturamento_Seller_Anal.rpt",
        "Seller_Faturamento_Day_Synt.rpt",
        "Seller_Faturamento_Day_Anal.rpt",
        "Seller_Faturamento_Resumo_Prod.rpt",
        "Seller_Faturamento_City_Synt.rpt",
        "Seller_Faturamento_City_Cust_Synt.rpt",
        "Seller_Faturamento_City_Cust_Anal.rpt",
        "Seller_Faturamento_Product_Resume.rpt",
        "Seller_Faturamento_Product_Resume_Seri.rpt",
        "Seller_Faturamento_Beneficiario_Synt.rpt",
        "Seller_Faturamento_Beneficiario_Type_Synt.rpt",
        "Seller_Fiscal_Document_Out_List.rpt"}},
      {"analytics/screens/report_selection/frmBuyer_Report.cpp", {"Seller_Buyer_Anal.rpt"}},
      {"analytics/screens/report_selection/frmCustomer_Report.cpp",
       {"customer.rpt", "customer_simple.rpt", "customer_all.rpt", "customer_seller.rpt",
        "customer_card.rpt", "customer_city.rpt", "customer_city_mod2.rpt", "Customer_Envelope.rpt",
        "Seller_Customer_Price.rpt", "customer_ramo.rpt", "Customer_Produtor_Rural.rpt",
        "Customer_Mala_Direta.rpt", "Seller_Contr_Price_Mod1.rpt", "Seller_Contr_Price_Mod2.rpt"}},
      {"analytics/screens/report_selection/frmInspectionReport.cpp",
       {"Seller_Inspection_Seller_Synt.rpt", "Seller_Inspection_Seller_Synt_M2.rpt",
        "Seller_Inspection_Cust_Synt.rpt", "Seller_Inspection_Top_Not.rpt"}},
      {"analytics/screens/report_selection/frmKardex_Report.cpp",
       {"Stock_Kardex_Ficha_Analitica.rpt", "Stock_Kardex_Moviment_Resume.rpt",
        "Stock_Kardex_Moviment_Resume_Anal.rpt", "Stock_Kardex_Moviment_Saida_Resume_M.rpt"}},
      {"analytics/screens/report_selection/frmProduct_Report.cpp",
       {"Stock_Product_Fam_Price.rpt", "Stock_Product_Price_Matricial.rpt",
        "Stock_Product_Max_Min.rpt", "Stock_Product_Pontuacao.rpt", "Product_NCM_CEST.rpt",
        "Stock_Product_Price.rpt"}},
      {"analytics/screens/report_selection/frm_GenericReport.cpp",
       {"CRM_Categorias.rpt",
        "OS_Tipo.rpt",
        "Tipo_de_OS_Interna.rpt",
        "OS_Status.rpt",
        "OS_KB_Categoria.rpt",
        "Veiculos.rpt",
        "Historicos_Financeiros.rpt",
        "Bank.rpt",
        "Distributor_Type.rpt",
        "Position.rpt",
        "setores.rpt",
        "Monetary.rpt",
        "Sell_Order_Position.rpt",
        "Budget_Position.rpt",
        "Nao_Conformidades.rpt",
        "Production_Order_Status.rpt",
        "Production_Order_Type.rpt",
        "Marital_State.rpt",
        "Nationality.rpt",
        "Normas_Tecnicas.rpt",
        "Extin_Tipo_Agente_Extintor.rpt",
        "Check_List_Verificacoes.rpt",
        "Canais.rpt",
        "Cashier.rpt",
        "Cash_Flow.rpt",
        "Cash_Flow_Group.rpt",
        "bank_account.rpt"}},
      {"crm/screens/event_form/frmCRM_Follow_UP_history.cpp",
       {"CRM_FollowUp_Sint_Cust.rpt", "CRM_FollowUp_Sint_Dist.rpt", "CRM_FollowUp_Sint_Oser.rpt",
        "CRM_FollowUp_Sint_Vivi.rpt", "CRM_FollowUp_Sint_Sebu.rpt", "CRM_FollowUp_Sint_Fiou.rpt",
        "CRM_FollowUp_Sint_Buyo.rpt", "CRM_FollowUp_Sint_Pror.rpt"}},
      {"exports/screens/assessment/frmApuracao.cpp",
       {"Finance_ICMS_CFOP_Synt.rpt", "Finance_ICMS_Anal.rpt", "Finance_TAXES_PIS_COFINS.rpt"}},
      {"finance/screens/banking/frm_BankServices_Report.cpp",
       {"cnab_enviados.rpt", "cnab_recebidos.rpt"}},
      {"finance/screens/banks/frmBank_Report.cpp",
       {"Finance_Bank_Account_Moviment_Simple.rpt", "Finance_Bank_Account_Moviment_Simple_Mod2.rpt",
        "Finance_Bank_Account_Moviment_Anal.rpt", "Finance_Bank_Account_Moviment_Synt.rpt",
        "Finance_Bank_Account_Moviment_Synt_M2.rpt"}},
      {"finance/screens/cash_flow/frmCash_Flow_An_reports.cpp",
       {"Finance_Cash_Flow_Day_Anal.rpt", "Finance_Balancete.rpt", "Finance_Bank_Account.rpt",
        "Finance_Cross_Cash_Flow_Account.rpt", "Finance_Cross_Cash_Flow_Account_Perc.rpt",
        "Finance_Cross_Cash_Flow_Account_Day.rpt", "Finance_Cross_Cash_Flow_Account_Month.rpt",
        "Finance_Cross_Cash_Flow_Account_Month_Perc.rpt", "Finance_Cross_Cash_Flow_Day.rpt",
        "Finance_Cross_Cash_Flow_Month.rpt", "Finance_Cross_Cash_Flow_Month_Perc.rpt",
        "Finance_Cross_Cash_Flow_Month_Trim.rpt", "Finance_Cross_Cash_Flow_Month_Trim_Perc.rpt",
        "Finance_Cross_Cash_Flow_Year.rpt", "Finance_Cross_Cash_Flow_Year_Perc.rpt"}},
      {"finance/screens/commissions/frmSeller_Comission_Account_New.cpp",
       {"Finance_Account_Comission_An.rpt", "Finance_Account_Comission_Item.rpt",
        "Finance_Account_Comission_Nota.rpt", "Finance_Account_Comission_Sint.rpt",
        "Finance_Account_Comission_Item_Liquid.rpt",
        "Finance_Account_Comission_Item_Liquid_Cust_Resume.rpt",
        "Finance_Account_Comission_Item_Liquid_Cust_Resume_Sopo.rpt"}},
      {"finance/screens/commissions/frmSeller_Comission_Fiscal_Document.cpp",
       {"Finance_Document_Out_Comission_Prod_An.rpt",
        "Finance_Document_Out_Comission_Prod_Si.rpt"}},
      {"invoicing/screens/prescriptions/frmReceita_Report.cpp", {"Receita_Report.rpt"}},
      {"production/screens/appointments/frmOP_Apont_Report.cpp",
       {"Production_Apontamentos_Operador_Mod1.rpt",
        "Production_Apontamentos_Product_Synt_Mod1.rpt", "Production_Apontamentos_Ativ.rpt"}},
      {"production/screens/console/frmOP_Report.cpp", {"Production_Order_Separation_Pend.rpt"}},
      {"production/screens/routings/frmOP_Cadastros_Report.cpp",
       {"Techinical_Production.rpt", "Our_Equipments.rpt", "Operations_and_Activities.rpt",
        "OP_Equipamento_x_Operador.rpt", "OP_Equipamento_x_Atividade.rpt",
        "OP_Operador_x_Equipamento.rpt", "OP_Operador_x_Atividade.rpt",
        "OP_Atividade_x_Operador.rpt", "OP_Atividade_x_Equipamento.rpt",
        "Production_Atividade_x_Produto.rpt", "Production_Equipamento_x_Produto.rpt",
        "Production_Rota_Critica.rpt", "Ruvo_Qualidade.rpt"}},
      // An installation's own purchase-order layout ("Buy_Order_" and its database's name),
      // used only when its report folder holds one; otherwise the shipped Buy_Order.rpt.
      {"purchasing/screens/buy_orders/buy_order_printing.cpp", {}},
      {"purchasing/screens/quotations/frmQuotation_Report.cpp",
       {"Stock_Quotation_Dist_Synt.rpt", "Stock_Quotation_Dist_Anal.rpt"}},
      {"registers/screens/supplier/frmDistributor_Report.cpp",
       {"Cad_Distributor_Anal.rpt", "Cad_Distributor_Synt.rpt", "Distributor_Card.rpt",
        "Distributor_Envelope.rpt"}},
      {"sales/screens/counter_sale/cash_desk/frmCash_Report.cpp",
       {"Seller_Moviment_Day.rpt", "Seller_Moviment_Day_Mod2.rpt", "Seller_Moviment_Day_Mod3.rpt",
        "Seller_Moviment_Day_Mod4.rpt", "Seller_Moviment_Faturamento_Seller_Resumo.rpt"}},
      {"sales/screens/sales_flow/frmFluxoVendas_New_budget_prints.cpp",
       {"Seller_Sell_Order_Budget_Peru.rpt", "Seller_Sell_Order_Budget_Chile.rpt",
        "Seller_Sell_Order_Budget_Mexico.rpt", "Seller_Sell_Order_Budget_Colombia.rpt"}},
      {"services/screens/internal/frmOS_Interna_Report.cpp",
       {"Production_Graph_OS_Tipo_Hours.rpt", "Production_Graph_OS_Operador_Synt.rpt",
        "Production_Graph_OS_Equipment_Stop.rpt", "Production_OS_Tipo_OS.rpt",
        "Production_OS_Tipo_OS_Setor.rpt", "Production_OS_Setor.rpt",
        "Production_OS_Setor_Tipo_OS.rpt", "Production_OS_Operador_Anal.rpt",
        "Production_OS_Operador_Setor_Anal.rpt", "Production_OS_Operador_Tipo_OS_Anal.rpt",
        "Production_OS_Equipamento.rpt"}},
      {"stock/screens/inventory/frmInventoryReport.cpp",
       {"Stock_ContagemProdutos1.rpt", "Stock_ContagemProdutos2.rpt", "Stock_ContagemProdutos.rpt",
        "Stock_ContagemNaoProdutos1.rpt", "Stock_ContagemNaoProdutos2.rpt",
        "Stock_ContagemNaoProdutos.rpt", "Stock_Diferenca.rpt", "Stock_Contagem1nao2.rpt",
        "Stock_Contagem2nao1.rpt"}},
  };
  return names;
}

}  // namespace
}  // namespace voq::test
