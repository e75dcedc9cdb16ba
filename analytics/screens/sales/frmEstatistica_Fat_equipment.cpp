// The information centre's equipment tab: customers, equipment and products walked through
// their links in three views, the actions offered for the record last clicked and the four
// equipment reports.
#include "analytics/screens/report_selection/frmCustomer_Report.h"
#include "analytics/screens/report_selection/frmInspectionReport.h"
#include "analytics/screens/report_selection/frmProduct_Report.h"
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/screens/equipment/frmCadEquipments.h"
#include "products/screens/equipment/frmEquipment_Prod_Cust.h"
#include "products/screens/equipment/frmOwner_Equipment.h"
#include "products/screens/form/product_form_commands.h"
#include "registers/screens/customer/frmCustomer.h"

namespace analytics::sales_centre {

namespace {

// Lets the user walk from customers to equipment to products, or the other ways round, by clicking
// through linked lists, and offers actions for the record last clicked. A row carries its record
// key in its tag; a click passes that key on to fill the neighbouring lists and the page's action
// list. The action list keeps the record key in its own tag and an action number in each row's
// tag, and a double click joins the two in run_equipment_action, which checks the rights and opens
// the window. The fourth page prints one of the reports, its file name being the key of the combo
// entry.
constexpr const char* kForm = "frmEstatistica_Fat";

// One row of an action list. The action number is what run_equipment_action switches on, so a new
// number needs a case there, and a right check if it opens a record for change.
struct OptionEntry {
  const char* caption;
  const char* icon;
  int action;
};
// The three tables use separate number ranges, 1 to 8 for customers, 20 and 21 for equipment and
// 40 to 45 for products. One switch can therefore serve them all without being told the kind of
// record.
const OptionEntry kCustomerOptions[] = {{"Atrelar Equipamentos", "ALTERAR", 8},
                                        {"Análise Faturamento", "GRAFICO", 1},
                                        {"Cadastro", "LIVRO", 2},
                                        {"Notas de Saída", "NF", 3},
                                        {"Orçamentos", "ORCAMENTO", 4},
                                        {"Pedidos de Venda", "PEDIDO", 5},
                                        {"Relatórios", "PRINT", 7},
                                        {"Visitas", "CAR", 6}};
const OptionEntry kProductOptions[] = {{"Atrelar a Equipamentos", "ALTERAR", 45},
                                       {"Análise Faturamento", "GRAFICO", 40},
                                       {"Cadastro", "LIVRO", 41},
                                       {"Notas de Saída", "NF", 42},
                                       {"Pedidos de Venda", "PEDIDO", 43},
                                       {"Relatórios", "PRINT", 44}};
const OptionEntry kEquipmentOptions[] = {{"Atrelar Clientes e Produtos", "ALTERAR", 20},
                                         {"Cadastro", "LIVRO", 21}};

// The file name becomes the combo key in tabEquipamento_Click, and cmdPrint_Click reads it back as
// the report to run.
struct ReportType {
  const char* caption;
  const char* file;
};
const ReportType kReports[] = {{"Equipamentos por Produto", "Seller_Product_Equipment.rpt"},
                               {"Equipamentos por Cliente", "Seller_Customer_Equipment.rpt"},
                               {"Produtos por Equipamento", "Seller_Equipment_Product.rpt"},
                               {"Clientes por Equipamento", "Seller_Equipment_Customer.rpt"}};

// Expects a query that returns its text as "d" and its key as "k". The list is cleared first, so a
// query with no rows leaves it empty instead of showing the previous record's links.
void fill(ui::ListView& list, db::Recordset rs) {
  list.ClearItems();
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& item = list.AddItem(-1, {}, vb::Trim(rs.Fields("d").Value().text_or_empty()));
    item.SetTag(vb::Variant(rs.Fields("k").Value().text_or_empty()));
  }
}

// Reads back the key that fill stored in the row's tag. Rows of the action lists hold an action
// number there instead, so this is not for them.
std::string key_of(const ui::ListItem& item) { return item.Tag().text_or_empty(); }

// Clearing the columns first keeps a second call from adding another one. The report view is what
// shows the column and its header.
void one_column(ui::ListView& list, const char* header) {
  list.ClearColumns();
  list.AddColumn(-1, {}, header, 4000);
  list.SetView(ui::lvwReport);
  list.SetFullRowSelect(true);
}

// Opens an analysis window modally on one record and one tab. The window is unloaded before and
// after, so it starts without the state of an earlier use and nothing stays loaded once it closes.
template <class W>
void show_tab(const std::string& key, int tab) {
  Forms().unload<W>();
  W& window = Forms().get<W>();
  window.Load();
  window.CurrentKey(key);
  // The key is read back after it is set: an empty one means the window took no record, and it is
  // unloaded instead of being shown blank.
  if (window.key().empty()) {
    Forms().unload<W>();
    ui::MsgBox("Propriedade \"CurrentKey\" não ajustada.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The tab has to be chosen before ShowModal, which returns only after the user has closed the
  // window.
  window.tabVendas.SetTab(tab);
  window.ShowModal();
  Forms().unload<W>();
}

}  // namespace

void frmEstatistica_Fat::place_equipment_tab() {
  tabEquipamento.SetTabCaption(0, "Clientes");
  tabEquipamento.SetTabCaption(1, "Equipamentos");
  tabEquipamento.SetTabCaption(2, "Produtos");
  tabEquipamento.SetTabCaption(3, "&Relatórios");
  one_column(lvwCust_Customer, "Clientes que Possuem Equipamento");
  one_column(lvwCust_Equipments, "Equipamentos do Cliente Selecionado");
  one_column(lvwCust_Product, "Produtos que Usam o Equipamento");
  one_column(lvwEqui_Equipments, "Equipamentos Disponíveis");
  one_column(lvwEqui_Customer, "Clientes que Possuem o Equipamento");
  one_column(lvwEqui_Product, "Produtos que Usam o Equipamento");
  one_column(lvwProd_Product, "Produtos que Usam o Equipamento");
  one_column(lvwProd_Equipments, "Equipamentos que Usam o Produto");
  one_column(lvwProd_Customer, "Clientes que Possuem Equipamento");
  // Each of the three list pages has its own action list, with the same index as the page. The
  // handler captures i by value because it runs long after this loop has ended.
  for (int i = 0; i < 3; ++i) {
    one_column(options(i), "Ações");
    options(i).DblClick = [this, i] { lvwEqui_Opt_DblClick(i); };
  }
  optOrder_ASC.SetValue(true);
  tabEquipamento.TabClick = [this](int previous) { tabEquipamento_Click(previous); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  // Turns a step that takes a record key into an ItemClick handler. The step is moved into the
  // handler because the handler outlives this function.
  auto view = [this](ui::ListView& list, std::function<void(const std::string&)> step) {
    list.ItemClick = [step = std::move(step)](ui::ListItem& item) { step(key_of(item)); };
  };
  // The products shown belong to an equipment of the customer clicked before, so they are emptied
  // here; they come back when one of the new customer's equipments is clicked.
  view(lvwCust_Customer, [this](const std::string& k) {
    lvwCust_Product.ClearItems();
    FillEquipments(lvwCust_Equipments, k, {});
    FillEquipmentOptions(OptionKind::Customer, lvwEqui_Opt_0, k);
  });
  // The page's single action list now switches from the customer to this equipment, so the actions
  // offered belong to the last click, whichever list it was in.
  view(lvwCust_Equipments, [this](const std::string& k) {
    FillEquipmentProducts(lvwCust_Product, k);
    FillEquipmentOptions(OptionKind::Equipment, lvwEqui_Opt_0, k);
  });
  view(lvwCust_Product, [this](const std::string& k) {
    FillEquipmentOptions(OptionKind::Product, lvwEqui_Opt_0, k);
  });
  // Equipment is linked to both customers and products, so one click fills both neighbouring lists
  // and nothing needs clearing.
  view(lvwEqui_Equipments, [this](const std::string& k) {
    FillEquipmentCustomers(lvwEqui_Customer, k);
    FillEquipmentProducts(lvwEqui_Product, k);
    FillEquipmentOptions(OptionKind::Equipment, lvwEqui_Opt_1, k);
  });
  view(lvwEqui_Customer, [this](const std::string& k) {
    FillEquipmentOptions(OptionKind::Customer, lvwEqui_Opt_1, k);
  });
  view(lvwEqui_Product, [this](const std::string& k) {
    FillEquipmentOptions(OptionKind::Product, lvwEqui_Opt_1, k);
  });
  // The walk runs the other way here, from product to equipment to customers. The customers are
  // emptied because they belonged to an equipment of the earlier product.
  view(lvwProd_Product, [this](const std::string& k) {
    lvwProd_Customer.ClearItems();
    FillEquipments(lvwProd_Equipments, {}, k);
    FillEquipmentOptions(OptionKind::Product, lvwEqui_Opt_2, k);
  });
  view(lvwProd_Equipments, [this](const std::string& k) {
    FillEquipmentCustomers(lvwProd_Customer, k);
    FillEquipmentOptions(OptionKind::Equipment, lvwEqui_Opt_2, k);
  });
  view(lvwProd_Customer, [this](const std::string& k) {
    FillEquipmentOptions(OptionKind::Customer, lvwEqui_Opt_2, k);
  });
  ui::Placement(tabEquipamento, 0)
      .row()
      .field(lvwCust_Customer)
      .field(lvwCust_Equipments)
      .done()
      .row()
      .field(lvwCust_Product)
      .field(lvwEqui_Opt_0);
  ui::Placement(tabEquipamento, 1)
      .row()
      .field(lvwEqui_Equipments)
      .field(lvwEqui_Customer)
      .done()
      .row()
      .field(lvwEqui_Product)
      .field(lvwEqui_Opt_1);
  ui::Placement(tabEquipamento, 2)
      .row()
      .field(lvwProd_Product)
      .field(lvwProd_Equipments)
      .done()
      .row()
      .field(lvwProd_Customer)
      .field(lvwEqui_Opt_2);
  ui::Placement(fraSaida)
      .field(cboType)
      .field("Ordenado por:", cboOrdem)
      .row()
      .field(optOrder_DESC)
      .field(optOrder_ASC);
  ui::Placement(tabEquipamento, 3).wide(fraSaida).buttons({cmdPrint});
  ui::Placement(tabAnalise, kTabEquipamentos).wide(tabEquipamento);
}

// tabEquipamento_Click passes an empty equipment to ask for the starting list of the customers
// page; a click on an equipment passes its key.
void frmEstatistica_Fat::FillEquipmentCustomers(ui::ListView& list, const std::string& equipment) {
  fill(list, equipment_customers(Session().Connection(), equipment));
}

// Callers give at most one of the two keys: the customer on the first page, the product on the
// third, and neither for the starting list of the equipment page.
void frmEstatistica_Fat::FillEquipments(ui::ListView& list, const std::string& customer,
                                        const std::string& product) {
  fill(list, equipments(Session().Connection(), customer, product));
}

void frmEstatistica_Fat::FillEquipmentProducts(ui::ListView& list, const std::string& equipment) {
  fill(list, equipment_products(Session().Connection(), equipment));
}

// Rebuilds the action list for one record. The caller must pass the kind that matches the key,
// since the key alone is all the chosen action will receive.
void frmEstatistica_Fat::FillEquipmentOptions(OptionKind kind, ui::ListView& list,
                                              const std::string& key) {
  list.ClearItems();
  // The record key sits on the list and the action number on each row; lvwEqui_Opt_DblClick needs
  // both.
  list.SetTag(key);
  auto add = [&list](const auto& entries) {
    for (const OptionEntry& e : entries) {
      ui::ListItem& item = list.AddItem(-1, {}, e.caption);
      item.SetSmallIcon(e.icon);
      item.SetTag(vb::Variant(e.action));
    }
  };
  if (kind == OptionKind::Customer) add(kCustomerOptions);
  if (kind == OptionKind::Product) add(kProductOptions);
  if (kind == OptionKind::Equipment) add(kEquipmentOptions);
}

void frmEstatistica_Fat::tabEquipamento_Click(int previous) {
  const int tab = tabEquipamento.Tab();
  // A click on the page already open is ignored, which keeps its lists and the user's place in
  // them. Arriving from another page reloads the starting list.
  if (tab == previous) return;
  if (tab == 0) FillEquipmentCustomers(lvwCust_Customer, {});
  if (tab == 1) FillEquipments(lvwEqui_Equipments, {}, {});
  if (tab == 2) FillEquipmentProducts(lvwProd_Product, {});
  if (tab == 3) {
    mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
    cboType.Clear();
    for (const ReportType& r : kReports) ui::add_keyed(cboType, r.caption, r.file);
  }
}

void frmEstatistica_Fat::lvwEqui_Opt_DblClick(int index) {
  ui::ListView& list = options(index);
  const ui::ListItem* entry = list.SelectedItem();
  // A double click with no row selected, as in a list still empty, does nothing.
  if (!entry) return;
  run_equipment_action(static_cast<int>(entry->Tag().to_long()), list.Tag());
}

void frmEstatistica_Fat::run_equipment_action(int action, const std::string& key) {
  // The actions that open a record for change ask the right the centre gives for it.
  const bool customer_change = action == 2 || action == 8;
  // The equipment actions 20 and 21 ask for the product right, there being no separate one for
  // equipment here. A refused right returns before any window is opened.
  const bool product_change = action == 41 || action == 45 || action == 20 || action == 21;
  if (customer_change && !has_right("PERMITIR ALTERAR CLIENTE", kForm)) return;
  if (product_change && !has_right("PERMITIR ALTERAR PRODUTO", kForm)) return;
  using Tab = SalesAnalysisForm::Tab;
  switch (action) {
    case 1:
    case 3:
    case 4:
    case 5: {
      // The four customer actions share one window and differ only in the tab it opens on: action
      // 4 passes the first two tests and takes kTabOrcamentos, and action 5 is what remains.
      const int tab = action == 1   ? Tab::kTabFaturamento
                      : action == 3 ? Tab::kTabNotas
                      : action == 4 ? Tab::kTabOrcamentos
                                    : Tab::kTabPedidos;
      show_tab<frmCustomer_Analise_VendasFat>(key, tab);
      break;
    }
    case 2: {
      registers::frmCustomer& card = Forms().get<registers::frmCustomer>();
      card.Load();
      card.VoqLoad(key);
      card.Show();
      break;
    }
    case 6:
    case 7: {
      // The customer's visits or its reports, the selection starting on that customer.
      ui::PersistCombo* pick = nullptr;
      if (action == 6) {
        auto& f = Forms().get<report_selection::frmInspectionReport>();
        f.Load();
        pick = &f.perCliente;
        f.Show();
      } else {
        auto& f = Forms().get<report_selection::frmCustomer_Report>();
        f.Load();
        pick = &f.perCliente;
        f.Show();
      }
      // Drops the first two characters of the key, as "01000123" gives "000123", because the
      // picker works with the code alone. RaiseLookup then runs the picker's code lookup, which
      // SetCode is not relied on to do.
      pick->SetCode(vb::Mid(key, 3));
      pick->RaiseLookup(ui::kLookupCode);
      break;
    }
    case 8:
      products::equipment::show_customer_equipment(key);
      break;
    case 20: {
      // The equipment comes from the selected row on the visible page, not from key; on page 1,
      // for instance, it is the row of lvwEqui_Equipments. Without a selected row the links window
      // still opens, with no equipment chosen for it.
      const ui::ListView* equipment = tabEquipamento.Tab() == 0   ? &lvwCust_Equipments
                                      : tabEquipamento.Tab() == 1 ? &lvwEqui_Equipments
                                      : tabEquipamento.Tab() == 2 ? &lvwProd_Equipments
                                                                  : nullptr;
      const ui::ListItem* current = equipment ? equipment->SelectedItem() : nullptr;
      auto& links = Forms().get<products::equipment::frmEquipment_Prod_Cust>();
      links.Load();
      if (current) {
        // A negative index means that the combo does not list this equipment, and its selection is
        // then left alone.
        const int at = ui::find_key(links.cboEquipamento, key_of(*current));
        if (at >= 0) links.cboEquipamento.SetListIndex(at);
      }
      links.Show();
      break;
    }
    case 21:
      products::equipment::show_equipment(key);
      break;
    case 40:
    case 42:
    case 43: {
      const int tab = action == 40   ? Tab::kTabFaturamento
                      : action == 42 ? Tab::kTabNotas
                                     : Tab::kTabPedidos;
      show_tab<frmProduct_Analise_VendasFat>(key, tab);
      break;
    }
    case 41:
      products::show_product_card(key);
      break;
    case 44: {
      // The report form's picker takes the product's code while the list holds its key, so the
      // record is read first. If it is not found, the form opens with an empty code.
      const std::optional<Found> product = product_by_key(Session().Connection(), key);
      auto& f = Forms().get<report_selection::frmProduct_Report>();
      f.Load();
      f.Show();
      f.perProduto.SetCode(product ? product->code : std::string());
      f.perProduto.RaiseLookup(ui::kLookupCode);
      break;
    }
    case 45:
      products::equipment::show_product_equipment(key);
      break;
    default:
      break;
  }
}

void frmEstatistica_Fat::cmdPrint_Click() {
  // The report file is the key of the chosen entry, so without a selection there is nothing to
  // run.
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  // Held in a local so that it lasts until the method returns, covering the whole of the report's
  // preparation.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(ui::vbMaximized);
  report.Report_Filename(ui::selected_key(cboType));
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.SelectionFormula("");
  report.ShowReport(false, false, false);
}

}  // namespace analytics::sales_centre
