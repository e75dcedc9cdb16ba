// A newcomer's first day on a new installation, through the headless Host and the program's own
// menu: the administrator signs in, fills the departments and positions in the stand-in for the
// suite's other program, registers an employee and makes him a user; the program is closed and
// the new user signs in and registers customers, a supplier, a carrier, a seller, a movement type
// with an exception, a payment term and a product. Nothing is written but through the screens;
// every save must end without an error message (the Host fails on any message not expected).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/first_start.h"
#include "app/program_services.h"
#include "app/tests/program_walk.h"
#include "app/tests/register_entries.h"
#include "core/services/application_services.h"
#include "core/session/frmEnd.h"
#include "core/session/mod_shared_start.h"
#include "core/session/session_context.h"
#include "core/session/single_instance.h"
#include "core/tests/startup_env.h"
#include "finance/banks/frmBank_Account.h"
#include "finance/dialogs/frmAccount_ToReceive_Maintenance.h"
#include "finance/reconciliation/frmBank_Conciliation.h"
#include "finance/settlement_desk/frmFinance_Baixa.h"
#include "finance/title_console/frmAccount_Maintenance_New.h"
#include "finance/title_console/title_console_store.h"
#include "forms/masterdata/mod_Cadastro.h"
#include "forms/masterdata/mod_Cadastro_Codejock.h"
#include "invoicing/release/frmLiberaFaturamento_New.h"
#include "invoicing/series/frmFiscal_Series.h"
#include "invoicing/series/frmFiscal_Series_Maint.h"
#include "invoicing/workbench/frmFaturamento.h"
#include "platform/testing/database.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/tab_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/datetime.h"
#include "platform/vb/strings.h"
#include "products/form/frmProduct_New.h"
#include "purchasing/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/buy_orders/frmProduct_Request.h"
#include "purchasing/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/inbound/form/frm_Fiscal_Document_In_Item.h"
#include "registers/carrier/frmCarrier.h"
#include "registers/customer/frmCad_Tipo_Cliente.h"
#include "registers/customer/frmCustomer.h"
#include "registers/employee/frmEmployee.h"
#include "registers/finance/frmInstallmenting.h"
#include "registers/finance/frmTipoMovimentoFinanc.h"
#include "registers/fiscal_history/frmCadHistoricos_Fiscais.h"
#include "registers/movement_type/frmTipoMovimento.h"
#include "registers/seller/frmSeller.h"
#include "registers/supplier/frmDistributor.h"
#include "sales/budgets/frmBudget_ToSellOrder.h"
#include "sales/order_entry/frmPedVenda.h"
#include "sales/sales_flow/flow_grids.h"
#include "sales/sales_flow/frmFluxoVendas_New.h"
#include "security/login/first_administrator.h"
#include "security/login/frm_Login.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/user_rights.h"
#include "security/users/frmUsers.h"
#include "security/users/frmUsuarios_e_Grupos.h"
#include "security/users/frm_ChangePass.h"
#include "services/console/frmOS_Maintenance.h"
#include "services/orders/frmOrdemServico.h"
#include "services/setup/frmCad_OS_Status.h"
#include "services/setup/frmCad_OS_Tipo.h"
#include "shell/control_panel/frmControl_Panel.h"
#include "shell/menu/mdiMain.h"
#include "stock/adjustment/frmAjuste_Estoque.h"
#include "stock/main_warehouse.h"
#include "tools/cadastros_sim/frmAuxiliar.h"
#include "tools/cadastros_sim/reference_tables.h"

namespace {

using program_walk::bring_up;
using program_walk::enter_code;
using program_walk::kConfirmSave;
using program_walk::kCreateCode;
using program_walk::press;

// Typed twice into the new user's form, as password and confirmation, and used again when the
// program is started under his login. The three uses must agree, hence one constant.
constexpr const char* kPassword = "Carlos#2026";

class NewcomerScenario : public program_walk::ProgramWalk {
 protected:
  // A row of a register of the stand-in program, typed into its record form.
  void stand_in_row(const char* table, const std::string& code, const std::string& desc,
                    const std::string& parent = {}) {
    // The table is looked up by name and the result is dereferenced at once, so table has to be a
    // name find_table knows, such as "cargos" or "familias1".
    cadastros_sim::frmAuxiliar f(*cadastros_sim::find_table(table));
    f.Show();
    // Replies are queued before the action that raises the question. Entering a code that does not
    // exist yet asks whether to create it, and a question without a queued reply would fail the
    // test.
    host_->answer(kCreateCode, ui::vbYes);
    enter_code(f, code);
    f.txtDesc.user_replace(desc);
    // Only the lower family levels pass a parent. For the other registers the argument stays empty
    // and the parent box is left as the form shows it.
    if (!parent.empty()) f.txtParent.user_replace(parent);
    host_->answer(kConfirmSave, ui::vbYes);
    press(f, "BSave");
    f.Unload();
  }
};

// One long test in which each step builds on rows the earlier ones left: the families are needed
// by the products, the received screws by the order, the invoice's titles by the settlement. A
// step moved or dropped changes the keys, counts and balances expected further down.
TEST_F(NewcomerScenario, ANewcomersFirstDayIsDoneFromTheScreensAlone) {
  // The new database as the program's first start leaves it.
  auto admin = app::prepare_new_database(conn(), "ADMIN");
  // Fatal, because the optional is dereferenced just below to reach the generated password.
  ASSERT_TRUE(admin.has_value());
  // The generated password is changed at the first login.
  first_password_ = admin->generated_password;
  // A fatal assertion inside a called function returns only from that function. The wrapping macro
  // ends the test as well, so that no later step runs without a signed-in user.
  ASSERT_NO_FATAL_FAILURE(start_program("admin", admin->generated_password));
  // The login is typed in lower case but the alias is stored as ADMIN. The flag reads 0 once the
  // password change made during the sign-in has been saved.
  EXPECT_EQ(scalar("SELECT cuse_trocar_senha FROM VOQ_User WHERE cuse_alia = 'ADMIN'"), "0");

  // Departments and positions come from the suite's other program, here its stand-in.
  stand_in_row("departamentos", "1", "Vendas");
  // Each register gets a single row, which the two counts below confirm. The employee form can
  // then take its position by index instead of by name.
  stand_in_row("cargos", "1", "Vendedor");
  EXPECT_EQ(scalar("SELECT count(*) FROM Department"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Position"), "1");

  // The employee.
  std::string employee;
  // The form exists only while its callback runs, so what later steps need from it, here the
  // employee's key, is copied into a variable declared outside.
  on_menu<registers::frmEmployee>(
      {"Cadastros", "Clientes e Fornecedores", "Cadastro de Funcionários"}, Opens::Window,
      [&](registers::frmEmployee& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "1");
        // The form enters edit mode only after the creation of the code is accepted. Without it
        // the fields below would be typed into no record, so the callback stops here.
        ASSERT_TRUE(f.bIsEditing);
        f.txtDesc.user_replace("Carlos Pereira");
        f.perDepto.user_replace("001");  // as the stand-in lists it
        // Typing a code does not search by itself: the Return key sent to the form does, acting on
        // the field being edited, and Found tells whether the code matched a row. The same three
        // moves recur for every code field in the test.
        f.user_key(ui::vbKeyReturn);
        EXPECT_TRUE(f.perDepto.Found());
        f.cboPosition.user_select(0);
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        // Read after the save, while the form is still open. It is the key the user form and the
        // check below look for.
        employee = f.sCurrentKey;
      });
  // An ASSERT in the callback leaves the callback only, and the test would run on. An empty key
  // here is the sign of that, and stops the test before the key is used.
  ASSERT_FALSE(employee.empty());
  EXPECT_EQ(scalar("SELECT empl_desc FROM Employee WHERE empl_pkey = $1", {db::Value(employee)}),
            "Carlos Pereira");

  // The employee becomes a user, from the control panel; then every right is ticked for him in
  // the users and groups panel.
  std::string login;
  on_menu<frmControl_Panel>(
      {"Sistema", "Painel de Controle"}, Opens::Window, [&](frmControl_Panel& panel) {
        // The handler is registered before the click that opens the dialog: a modal dialog runs
        // inside that click, which does not return until the dialog is closed, so nothing after it
        // could drive the form.
        host_->on_modal<frmUsers>([&](frmUsers& f) {
          // find_key gives the position of the entry holding the key, and a negative number when
          // there is none. Finding the employee here shows that the saved record is offered as a
          // candidate user.
          const int entry = ui::find_key(f.cboFuncionarios, employee);
          ASSERT_GE(entry, 0);
          f.cboFuncionarios.user_select(entry);
          // The login is read and not typed: the form proposes it from the chosen employee. For
          // Carlos Pereira the session later shows CARLOS.PEREIRA.
          login = f.txtLogin.Text();
          f.txtSenha.user_replace(kPassword);
          f.txtConfirmacao_Senha.user_replace(kPassword);
          host_->answer("Novo usuário criado com sucesso.", ui::vbOK);
          f.cmdOk.user_click();
        });
        panel.tskPainel.user_click(frmControl_Panel::kSecurityGroup, frmControl_Panel::kNewUser);

        // The users panel is an ordinary window, not a modal dialog, so it takes no handler. It is
        // opened by the double click, fetched from the registry of open forms, and the pointer is
        // good only until the Unload below.
        panel.lvwPainel.user_double_click(*panel.lvwPainel.Find("USUARIOS"));
        auto* users = Forms().find<frmUsuarios_e_Grupos>();
        ASSERT_NE(users, nullptr);
        ui::ReportRow* row = nullptr;
        for (ui::ReportRow* r : users->rptUser_Groups.Rows()) {
          if (r->Record()->Item(frmUsuarios_e_Grupos::kColLogin).Value().text_or_empty() == login)
            row = r;
        }
        // Rows are matched by login because the grid also lists other users, the administrator
        // among them, and their order is not relied on.
        ASSERT_NE(row, nullptr) << login;
        // The same form now edits the existing user, hence the different closing message. The
        // handler waits for the double click on the row further down.
        host_->on_modal<frmUsers>([&](frmUsers& f) {
          f.tabUsers.user_select_tab(frmUsers::kDireitos);
          // The button ticks the rights page in one go. The directives page has to be gone through
          // row by row, since some of its entries must stay unticked.
          f.cmdMarcar.user_click();
          // Every directive that allows, as the administrator has them.
          f.tabUsers.user_select_tab(frmUsers::kDiretivas);
          ui::ReportColumn& tick = *f.rptDireitos.Columns().Find(security::kDirectiveName);
          for (int i = 0; i < f.rptDireitos.Rows().Count(); ++i) {
            ui::ReportRow& r = f.rptDireitos.Rows().Row(i);
            // A grid row may carry no record. It has no directive name to read, so it is passed
            // over before Item is called.
            if (r.Record() == nullptr) continue;
            const std::string name =
                r.Record()->Item(security::kDirectiveName).Value().text_or_empty();
            // Directives that block or hide are left out: a name with BLOQUEAR anywhere in it, or
            // one that starts with OCULTAR. rfind with position 0 tests only the start, so a name
            // with OCULTAR further in would still be ticked.
            if (name.find("BLOQUEAR") == std::string::npos && name.rfind("OCULTAR", 0) != 0)
              f.rptDireitos.user_check(r, tick, true);
          }
          host_->answer("Usuário alterado com sucesso.", ui::vbOK);
          f.cmdOk.user_click();
        });
        // The row is selected and then double-clicked, as a person would do it. The double click
        // runs the handler registered above, so the rights are saved before the panel is unloaded.
        users->rptUser_Groups.user_select(*row);
        users->rptUser_Groups.user_double_click(*row);
        users->Unload();
      });
  // Set two callbacks deep, where a failed assertion cannot stop the test. An empty login would
  // make the second start of the program meaningless.
  ASSERT_FALSE(login.empty());
  // The administrator registers the series of the company's NF-e, from the control panel.
  on_menu<frmControl_Panel>(
      {"Sistema", "Painel de Controle"}, Opens::Window, [&](frmControl_Panel& panel) {
        // Two dialogs are nested: the list opens from the panel's icon and the record form from
        // the list's new button. Each handler is in place before the click that needs it, the
        // outer one before the double click at the end.
        host_->on_modal<invoicing::frmFiscal_Series_Maint>(
            [&](invoicing::frmFiscal_Series_Maint& list) {
              host_->on_modal<invoicing::frmFiscal_Series>([&](invoicing::frmFiscal_Series& f) {
                f.txtName.user_replace("NF-e");
                f.cboSerie.SetText("1");
                f.cboModelo.user_select(
                    std::string_view("Modelo 55 - NF-e (Nota Fiscal Eletrônica)"));
                f.cboOrientacao_Danfe.user_select(0);
                f.chkDefault.user_click();
                // A click toggles the box, so it is clicked only when it is not ticked already. A
                // blind click on a box that starts ticked would save the series as inactive.
                if (f.chkAtivo.Value() == 0) f.chkAtivo.user_click();
                f.cmdSalvar.user_click();
              });
              list.cmdNovo.user_click();
              list.cmdFechar.user_click();
            });
        panel.lvwPainel.user_double_click(*panel.lvwPainel.Find("SERIES_FISCAIS"));
      });
  // Reads model 55, default set and inactive not set. The column holds the opposite of the form's
  // active box, so a ticked box is stored as 0.
  EXPECT_EQ(scalar("SELECT seri_modelo || ' ' || seri_default || ' ' || seri_inativo FROM"
                   " Fiscal_Series"),
            "55 1 0");

  // The administrator's session ends before the next one starts. From here on every screen is used
  // with the rights and directives ticked for the new user.
  quit_program();

  // The new user signs in.
  ASSERT_NO_FATAL_FAILURE(start_program(login, kPassword));
  EXPECT_EQ(Session().UserLogin, "CARLOS.PEREIRA");

  // A customer type, which every customer has.
  on_menu<registers::frmCad_Tipo_Cliente>(
      {"Cadastros", "Clientes e Fornecedores", "Tipos de Cliente"}, Opens::Window,
      [&](registers::frmCad_Tipo_Cliente& f) {
        // This register has no code to type: a record is begun with the new button, and no
        // creation question is asked.
        press(f, "BNew");
        f.txtDesc.user_replace("Varejo");
        // The three permissions cover what the bakery, a customer of this type, goes through
        // later: a budget, an order and an invoice.
        for (ui::CheckBox* allows : {&f.chkNota, &f.chkPedido, &f.chkOrcamento})
          allows->user_click();
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  EXPECT_EQ(scalar("SELECT cuty_desc FROM Customer_Type"), "Varejo");

  // A customer with a CPF and one with a CNPJ.
  for (const NewCustomer& c :
       {NewCustomer{false, "Maria da Silva", "52998224725", "", "maria@example.com.br", "Varejo"},
        NewCustomer{true, "Padaria Pão Quente Ltda", "11222333000181", "ISENTO",
                    "padaria@example.com.br", "Varejo"}}) {
    // Puts the customer's name into any failure raised while he is registered, since both passes
    // run the same lines.
    SCOPED_TRACE(c.name);
    register_customer(c);
  }
  // The column is text, so the order is by character and not by value: the 14-digit number
  // starting with 1 comes before the 11-digit one starting with 5. Both are stored as bare digits.
  EXPECT_EQ(scalar("SELECT string_agg(cust_docu_01, ' ' ORDER BY cust_docu_01) FROM Customer"
                   " WHERE cust_desc IN ('Maria da Silva', 'Padaria Pão Quente Ltda')"),
            "11222333000181 52998224725");

  // A supplier.
  on_menu<registers::frmDistributor>(
      {"Cadastros", "Clientes e Fornecedores", "Cadastro de Fornecedores"}, Opens::Modal,
      [&](registers::frmDistributor& f) {
        // The typing is shared with other tests, so the supplier's data are not visible here. The
        // alias Alfa and the document number checked below come from that helper.
        app_test::type_a_supplier(f);
        host_->answer("O fornecedor foi salvo no sistema com sucesso.", ui::vbOK);
        f.cmdSalvar.user_click();
        EXPECT_FALSE(f.DistKey().empty());
        // Unlike the budget and service order windows below, this one stays open after saving. Its
        // key is read first and then the modal window is closed by its own button, which lets the
        // menu command return.
        f.cmdSair.user_click();
      });
  EXPECT_EQ(scalar("SELECT dist_docu_01 FROM Distributor WHERE dist_alia = 'Alfa'"),
            "11444777000161");

  // A carrier.
  on_menu<registers::frmCarrier>(
      {"Cadastros", "Clientes e Fornecedores", "Cadastro de Transportadoras"}, Opens::Modal,
      [&](registers::frmCarrier& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "1");
        f.txtDesc.user_replace("Transportes Rápido Sul Ltda");
        f.txtAlia.user_replace("Rápido Sul");
        f.optPeople_0.user_click();
        // The same CNPJ as the bakery's. Customers and carriers are separate registers, and the
        // number already used in one is accepted in the other.
        f.mskDocu_01.user_type("11222333000181");
        f.cboStat.user_select("SP");
        f.txtCity.user_replace("São Paulo");
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        EXPECT_FALSE(f.sCurrentKey.empty());
      });
  EXPECT_EQ(scalar("SELECT carr_alia FROM Carrier"), "Rápido Sul");

  // The employee becomes a seller.
  on_menu<registers::frmSeller>({"Cadastros", "Clientes e Fornecedores", "Cadastro de Vendedores"},
                                Opens::Window, [&](registers::frmSeller& f) {
                                  f.perEmployee.SetFocus();
                                  f.perEmployee.user_replace("1");
                                  f.user_key(ui::vbKeyReturn);
                                  EXPECT_TRUE(f.perEmployee.Found());
                                  // No code is created here: the search has brought up the
                                  // employee, and the seller's data are added by editing that
                                  // record. Hence there is no creation question, only the one for
                                  // saving.
                                  press(f, "BEdit");
                                  f.txtAlia.user_replace("Carlos");
                                  f.cboTipo.user_select(0);
                                  host_->answer(kConfirmSave, ui::vbYes);
                                  press(f, "BSave");
                                });
  EXPECT_EQ(scalar("SELECT sell_alia FROM Seller"), "Carlos");

  // A fiscal history, then a movement type that applies it as an exception in one state.
  on_menu<frmCadHistoricos_Fiscais>({"Cadastros", "Fiscais e Comerciais", "Históricos Fiscais"},
                                    Opens::Window, [&](frmCadHistoricos_Fiscais& f) {
                                      host_->answer(kCreateCode, ui::vbYes);
                                      enter_code(f, "1");
                                      f.txtName.user_replace("Isento SP");
                                      f.txtDesc.user_replace("Isento de ICMS conforme o RICMS/SP");
                                      host_->answer(kConfirmSave, ui::vbYes);
                                      press(f, "BSave");
                                    });
  // The key is read back because the movement type's exception picks its history by key.
  const std::string history = scalar("SELECT hifs_id FROM Historicos_Fiscais");
  on_menu<registers::frmTipoMovimento>(
      {"Cadastros", "Fiscais e Comerciais", "Tipos de Movimento"}, Opens::Window,
      [&](registers::frmTipoMovimento& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "10");
        f.TabOpcoes.user_select_tab(0);
        f.txtDesc.user_replace("VENDA DE MERCADORIA");
        f.optSaida.user_click();
        f.chkGeraNota.user_click();
        f.chkCalcICMS.user_click();
        f.chkCalcIPI.user_click();
        f.chkCalcPIS.user_click();
        f.chkCalcCOFINS.user_click();
        // Typed as bare digits and stored with its mask: 5102 becomes 5.102, as the query after
        // the save shows.
        f.txtCFOP_Code.user_type("5102");
        f.txtCFOP_Desc.user_replace("VENDA DE MERCADORIA ADQUIRIDA");
        // A sale that gives receivables and moves stock, offered in budgets and orders.
        for (ui::CheckBox* box : {&f.chkVenda, &f.chkGeraDuplicata, &f.chkPV, &f.chkPV_Padrao,
                                  &f.chkOrcPV, &f.chkOrcPV_Padrao, &f.chkMovEstoque}) {
          bring_up(*box);
          box->user_click();
        }
        // The loop leaves open whichever page held the last box. The first page is selected again
        // before the exceptions' page, so the next step starts from a known place.
        f.TabOpcoes.user_select_tab(0);
        f.TabOpcoes.user_select_tab(5);
        f.cboHifs_Excecao.user_select(ui::find_key(f.cboHifs_Excecao, history));
        f.cboExcecao_UF.user_select(std::string_view("SP - São Paulo"));
        f.cboExc_SN.user_select(0);
        f.cboExc_CF.user_select(0);
        f.cboExc_PF.user_select(0);
        // The choices above form an exception only when this button adds them to the list. Without
        // the click the type would be saved alone and the join below would return no row.
        f.cmdHist_Add.user_click();
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        // Leaving edit mode is the form's sign that the save went through; a refused save would
        // keep the record open.
        EXPECT_FALSE(f.bIsEditing);
      });
  EXPECT_EQ(scalar("SELECT moty_cfop_code || ' ' || mtex_uf FROM Moviment_Type JOIN"
                   " Moviment_Type_Exception ON mtex_moty_fkey = moty_pkey"),
            "5.102 SP");

  // A purchase that enters inbound documents into stock.
  on_menu<registers::frmTipoMovimento>(
      {"Cadastros", "Fiscais e Comerciais", "Tipos de Movimento"}, Opens::Window,
      [&](registers::frmTipoMovimento& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "11");
        f.TabOpcoes.user_select_tab(0);
        f.txtDesc.user_replace("COMPRA DE MERCADORIA");
        // An entry where type 10 is an exit. The inbound invoice picks this type by key, and its
        // chkMovEstoque is what lets the hundred screws reach the stock.
        f.optEntrada.user_click();
        for (ui::CheckBox* box :
             {&f.chkGeraNota, &f.chkCalcICMS, &f.chkCalcIPI, &f.chkCalcPIS, &f.chkCalcCOFINS})
          box->user_click();
        f.txtCFOP_Code.user_type("1102");
        f.txtCFOP_Desc.user_replace("COMPRA PARA COMERCIALIZAÇÃO");
        for (ui::CheckBox* box : {&f.chkCompra, &f.chkEntradaNotas, &f.chkMovEstoque}) {
          bring_up(*box);
          box->user_click();
        }
        f.TabOpcoes.user_select_tab(0);
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        EXPECT_FALSE(f.bIsEditing);
      });

  // A payment term of three instalments.
  on_menu<registers::frmInstallmenting>(
      {"Cadastros", "Financeiros", "Condições de Pagamento"}, Opens::Window,
      [&](registers::frmInstallmenting& f) {
        host_->answer(kCreateCode, ui::vbYes);
        // Code 2, because a term 0001 is already there without this test registering it; the
        // purchase order near the end uses it.
        enter_code(f, "2");
        f.txtDesc.user_replace("30/60/90");
        // The instalments are collected by the company itself: the first start's payment type,
        // on the options page.
        f.tabTall.user_select_tab(1);
        // Strictly above zero: the first entry is refused as well as a missing one, where the
        // employee's entry was accepted from zero on.
        const int portfolio = ui::find_key(f.cboTipo_Pagamento, "001");
        ASSERT_GT(portfolio, 0) << "sem o tipo de pagamento CARTEIRA";
        f.cboTipo_Pagamento.user_select(portfolio);
        f.tabTall.user_select_tab(0);
        // The last share takes the rounding, so that the three add up to exactly 100. On the later
        // order of 25.00 they give 8.33, 8.33 and 8.34, which is again 25.00. Each click on the
        // button adds one instalment.
        for (const auto& [days, share] :
             {std::pair{"30", "33,33"}, std::pair{"60", "33,33"}, std::pair{"90", "33,34"}}) {
          f.txtDays.user_replace(days);
          f.txtPerc.user_replace(share);
          f.cmdAdd0.user_click();
        }
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  // The key is built from the code: 2 is filled to four digits and follows the prefix 01, giving
  // 010002. Movement type 12 becomes 010012 in the same way.
  EXPECT_EQ(scalar("SELECT count(*) FROM Installmenting_Day WHERE tald_tall_fkey = '010002'"), "3");

  // A product with its NCM, tax situations and two price lists; its manufacturer and families
  // come from the stand-in program.
  stand_in_row("fabricantes", "1", "Acme Ferramentas");
  // The levels are registered from the top down, each naming the one above: 1 is listed as 01,
  // parent of 0101, itself the parent of 010101. The products refer to the last level only. The
  // manufacturer typed as 1 is listed as 0001.
  stand_in_row("familias1", "1", "Ferragens");
  stand_in_row("familias2", "0101", "Fixação", "01");
  stand_in_row("familias3", "010101", "Parafusos", "0101");
  // The screw, and the nut and washer that go with it into a kit.
  struct NewProduct {
    // All fields are text since they are typed into the screen as a user would, amounts with a
    // decimal comma and the NCM without its dots.
    const char* code;
    const char* desc;
    const char* ncm;
    const char* cost;
    const char* price_1;
    const char* price_2;
  };
  for (const NewProduct& p :
       {NewProduct{"PAR-001", "Parafuso sextavado 1/4 x 2", "73181500", "1,20", "2,50", "2,30"},
        NewProduct{"POR-001", "Porca sextavada 1/4", "73181600", "0,40", "0,90", "0,80"},
        NewProduct{"ARR-001", "Arruela lisa 1/4", "73182200", "0,10", "0,30", "0,25"}}) {
    SCOPED_TRACE(p.code);
    on_menu<products::frmProduct_New>(
        {"Cadastros", "Produtos", "Cadastro de Produtos"}, Opens::Modal,
        [&](products::frmProduct_New& f) {
          f.cmdNovo.user_click();
          f.txtCodigo.user_replace(p.code);
          f.txtDescricao.user_replace(p.desc);
          // Shows the box first and then chooses by position. It serves the lists where one entry
          // is as good as another.
          const auto pick = [](ui::ComboBox& box, int index) {
            bring_up(box);
            box.user_select(index);
          };
          bring_up(f.cboUnidade);
          f.cboUnidade.user_select(std::string_view("PC - PEÇA"));
          for (auto [field, code] :
               {std::pair{&f.perFabricante, "0001"}, std::pair{&f.perFamily, "010101"}}) {
            bring_up(*field);
            field->user_replace(code);
            f.user_key(ui::vbKeyReturn);
            EXPECT_TRUE(field->Found()) << field->Name();
          }
          bring_up(f.mskNCM);
          f.mskNCM.user_type(p.ncm);
          // The product needs a value in each of these lists, but nothing further down checks
          // which one, so the first entry is taken.
          for (ui::ComboBox* box :
               {&f.cboSPED_Tipo, &f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_IPI,
                &f.cboCST_PIS, &f.cboCST_COFINS, &f.cboCSON, &f.cboCENQU_IPI})
            pick(*box, 0);
          for (auto [field, amount] :
               {std::pair{&f.txtCusto_Reposicao, p.cost}, std::pair{&f.txtPreco_Venda_1, p.price_1},
                std::pair{&f.txtPreco_Venda_2, p.price_2}}) {
            bring_up(*field);
            field->user_replace(amount);
          }
          host_->answer("Produto Salvo!", ui::vbOK);
          f.cmdSalvar.user_click();
          // A filled key shows the record was saved. It has to be read before the window is closed
          // on the next line.
          EXPECT_FALSE(f.sCurrentKey.empty());
          f.cmdSair.user_click();
        });
  }
  // The eight digits typed are stored with the mask, 73181500 as 7318.15.00.
  EXPECT_EQ(scalar("SELECT prod_fisc_clas || ' ' || prod_desc FROM Product WHERE prod_bar__code ="
                   " 'PAR-001'"),
            "7318.15.00 Parafuso sextavado 1/4 x 2");
  // The cast to two decimals fixes how the price is printed, so 2.5 reads as 2.50 whatever scale
  // the column keeps. Only the two lists typed on the form are compared.
  EXPECT_EQ(scalar("SELECT string_agg(prplg_lista || '=' || prplg_preco::numeric(9,2), ' '"
                   " ORDER BY prplg_lista) FROM Produto_Preco_Log JOIN Product ON prod_pkey ="
                   " prplg_prod_fkey WHERE prplg_lista <= 2 AND prod_bar__code = 'PAR-001'"),
            "1=2.50 2=2.30");

  // The supplier's invoice of a hundred screws is received into the main warehouse.
  const std::string purchase = scalar(
      "SELECT moty_pkey FROM Moviment_Type WHERE moty_desc ="
      " 'COMPRA DE MERCADORIA'");
  on_menu<purchasing::inbound::frm_Fiscal_Document_In>(
      {"Estoque", "Entrada de Notas Fiscais"}, Opens::Window,
      [&](purchasing::inbound::frm_Fiscal_Document_In& f) {
        f.perDist.SetFocus();
        // The code is read from the database, as the shared helper and not this test decides what
        // the supplier is registered under.
        f.perDist.user_replace(
            scalar("SELECT dist_code FROM Distributor WHERE dist_alia = 'Alfa'"));
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.perDist.Found());
        f.txtType.user_replace("1");
        f.txtCode.user_replace("4711");
        host_->answer(kCreateCode, ui::vbYes);
        f.cmdNovo.user_click();
        f.cboModelo.user_select(0);
        // The goods go to the main warehouse, not to the one of the work in process.
        f.cboAlmoxarifado.user_select(std::string_view("ALMOXARIFADO PRINCIPAL"));
        EXPECT_NE(f.cboAlmoxarifado.ListIndex(), -1);
        // Waits for the click on the add button below, which opens the item dialog. The movement
        // type is chosen before the product, by the key read above.
        host_->on_modal<purchasing::inbound::frm_Fiscal_Document_In_Item>(
            [&](purchasing::inbound::frm_Fiscal_Document_In_Item& d) {
              ASSERT_TRUE(d.select_moviment_type(purchase));
              d.perProduto.SetFocus();
              d.perProduto.user_replace("PAR-001");
              d.user_key(ui::vbKeyReturn);
              EXPECT_TRUE(d.perProduto.Found());
              d.txtQty.user_replace("100");
              d.txtUnitPric.user_replace("1,20");
              d.cmdOk.user_click();
            });
        f.cmdAdicionar.user_click();
        // If an assertion in the item dialog's handler failed, only that handler was left. The
        // count here keeps an invoice without its item from being saved.
        ASSERT_EQ(f.item_count(), 1);
        // No instalments are typed for this invoice, so the form asks whether to go on without
        // them before it asks for the confirmation of the save.
        host_->answer("Duplicatas\n\nNão existem duplicatas definidas. Deseja continuar ?",
                      ui::vbYes);
        host_->answer("Salvar Nota Fiscal\n\nConfirma a inclusão dos dados ?", ui::vbYes);
        f.cmdSalvar.user_click();
      });
  // Every stock row that is not zero is listed, with its warehouse. The single entry proves both
  // the quantity and that nothing went into another warehouse.
  EXPECT_EQ(scalar("SELECT string_agg(almx_desc || ' ' || trim_scale(stoc_actu_qty), ', ' ORDER BY"
                   " almx_desc) FROM Stock JOIN Almoxarifados ON almx_pkey = stoc_almx_fkey"
                   " WHERE stoc_actu_qty <> 0"),
            "ALMOXARIFADO PRINCIPAL 100");

  // The first start left the financial codes the settings name, visible in their register.
  on_menu<registers::frmTipoMovimentoFinanc>({"Cadastros", "Financeiros", "Códigos Financeiros"},
                                             Opens::Window,
                                             [&](registers::frmTipoMovimentoFinanc& f) {
                                               // No reply is queued for the creation question, so
                                               // the code has to exist already; if it were missing,
                                               // the question would fail the test.
                                               enter_code(f, "1");
                                               EXPECT_EQ(f.txtDesc.Text(), "EMISSÃO DE TÍTULO");
                                             });

  // A budget for the bakery: ten screws at the list price, on the 30/60/90 term.
  const std::string bakery = scalar(
      "SELECT cust_code FROM Customer WHERE cust_alia ="
      " 'Padaria Pão Quente Ltda'");
  // substr counts from 1, so this drops the first five characters of the key and leaves the code
  // the budget's seller field is searched by.
  const std::string seller = scalar("SELECT substr(sell_pkey, 6) FROM Seller");
  std::string budget_number;
  host_->answer_input("");
  on_menu<sales::frmPedVenda>({"Vendas", "Orçamentos"}, Opens::Window, [&](sales::frmPedVenda& f) {
    // A window beside the main window's: the menu stays at hand while the budget is open.
    EXPECT_FALSE(f.modal());
    EXPECT_TRUE(host_->accepts_input(*main_));
    // The account is filled in by the window itself. Nothing in this test registers or chooses one
    // for the budget.
    EXPECT_FALSE(f.perFluxoCaixa.Description().empty()) << "sem conta de fluxo de caixa padrão";
    for (auto [field, code] : {std::pair{&f.perCustomer, bakery}, std::pair{&f.perSeller_1, seller},
                               std::pair{&f.perInstallmenting, std::string("0002")}}) {
      bring_up(*field);
      field->SetFocus();
      field->user_replace(code);
      f.user_key(ui::vbKeyReturn);
      EXPECT_TRUE(field->Found()) << field->Name() << " " << code;
    }
    bring_up(f.cboModalidade_Frete);
    f.cboModalidade_Frete.user_select(0);
    // The series is preselected. The one registered from the control panel, marked as default, is
    // the only one this test creates.
    EXPECT_NE(f.cboSerie.ListIndex(), -1);
    bring_up(f.perProduto);
    f.perProduto.SetFocus();
    f.perProduto.user_replace("PAR-001");
    f.user_key(ui::vbKeyReturn);
    ASSERT_TRUE(f.perProduto.Found());
    EXPECT_EQ(f.perProduto.Code(), "PAR-001");
    // Ten at the first list's 2,50 make the 25 checked after the save. The price is not typed: it
    // comes from the product.
    f.txtQty.user_replace("10");
    f.cmdAdicionar.user_click();
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    // A second sale type is registered meanwhile from the menu, the budget staying open: back
    // in the budget it is offered, and the typed line and the chosen type are kept.
    const std::string chosen_type = ui::selected_key(f.cboTipoMovimento);
    // A second window is opened and closed inside the budget's own callback, so f stays open
    // underneath throughout. This works only because the budget is not modal.
    on_menu<registers::frmTipoMovimento>(
        {"Cadastros", "Fiscais e Comerciais", "Tipos de Movimento"}, Opens::Window,
        [&](registers::frmTipoMovimento& t) {
          host_->answer(kCreateCode, ui::vbYes);
          enter_code(t, "12");
          t.TabOpcoes.user_select_tab(0);
          t.txtDesc.user_replace("VENDA A PRAZO");
          t.optSaida.user_click();
          t.chkGeraNota.user_click();
          for (ui::CheckBox* box : {&t.chkCalcICMS, &t.chkCalcIPI, &t.chkCalcPIS, &t.chkCalcCOFINS})
            box->user_click();
          t.txtCFOP_Code.user_type("5102");
          t.txtCFOP_Desc.user_replace("VENDA DE MERCADORIA ADQUIRIDA");
          for (ui::CheckBox* box : {&t.chkVenda, &t.chkOrcPV, &t.chkMovEstoque}) {
            bring_up(*box);
            box->user_click();
          }
          t.TabOpcoes.user_select_tab(0);
          host_->answer(kConfirmSave, ui::vbYes);
          press(t, "BSave");
          EXPECT_FALSE(t.bIsEditing);
        });
    // Brings the budget back to the front, as a click on its window would. The list of types is
    // expected to be up to date after this, so the checks on it have to follow.
    f.user_activate();
    EXPECT_GE(ui::find_key(f.cboTipoMovimento, "010012"), 0) << "o novo tipo não aparece";
    EXPECT_EQ(ui::selected_key(f.cboTipoMovimento), chosen_type);
    EXPECT_EQ(f.rptItens.Records().Count(), 1);
    // Queued without a text, because the message holds the budget number, which is not known until
    // the save. The text is compared afterwards with the last dialog the host recorded.
    host_->answer(ui::vbOK);
    f.cmdSave.user_click();  // the window closes
    EXPECT_EQ(Forms().open_window_count(), 0u);
  });
  // The window closed by the save tells the number it took.
  budget_number = scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget");
  EXPECT_EQ(host_->dialogs().back().text, "Orçamento " + budget_number + " salvo com sucesso.");
  EXPECT_EQ(scalar("SELECT trim_scale(sebu_valu) FROM Sell_Order_Budget"), "25");

  // The budget becomes an order from the sales flow screen; the screws are reserved.
  const std::string budget_key = scalar("SELECT sebu_pkey FROM Sell_Order_Budget");
  on_menu<sales::frmFluxoVendas_New>(
      {"Vendas", "Fluxo de Vendas"}, Opens::Window, [&](sales::frmFluxoVendas_New& form) {
        form.tabFluxo.user_select_tab(sales::frmFluxoVendas_New::kTabOrcamento);
        form.orc.cmdRefreshGrid.user_click();
        ui::ReportControl& grid = form.orc.rptSint;
        ui::ReportRow* row = nullptr;
        // The row is found by its key and not by position. Rows without a record are skipped, as
        // they have no key to read.
        for (int i = 0; i < grid.Rows().Count(); ++i) {
          ui::ReportRecord* r = grid.Rows().Row(i).Record();
          if (r != nullptr && r->Item(sales::flow::kBudKey).Value().text_or_empty() == budget_key)
            row = &grid.Rows().Row(i);
        }
        ASSERT_NE(row, nullptr) << "o orçamento não está no fluxo de vendas";
        // The command further down works on the selected row, so a failed selection has to stop
        // here, before the dialog is asked for.
        ASSERT_TRUE(grid.user_select(*row));
        host_->on_modal<sales::frmBudget_ToSellOrder>([&](sales::frmBudget_ToSellOrder& d) {
          host_->answer("Confirma a geração do Pedido ?", ui::vbYes);
          d.cmdOk.user_click();
        });
        // Running the command opens the dialog whose handler was registered just above; the order
        // is made when its button is clicked and the question answered.
        form.orc.CommandBars.user_execute(*form.orc.CommandBars.FindControl(0, 60));
      });
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_docu_numb IS NOT NULL"), "1");
  // Reserving moves the quantity from one column to the other: of the 100 received, 10 go to the
  // locked one and 90 stay in the actual one. The total is still 100, since nothing has left the
  // warehouse yet.
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_actu_qty) || '/' || trim_scale(stoc_lock_qty) FROM"
                   " Stock WHERE stoc_almx_fkey = $1 AND stoc_prod_fkey = (SELECT prod_pkey FROM"
                   " Product WHERE prod_bar__code = 'PAR-001')",
                   {db::Value(stock::kMainWarehouseKey)}),
            "90/10");  // available and reserved
  const std::string order_key = scalar("SELECT vivi_pkey FROM Sell_Order");

  // On the invoicing workbench the order is released whole, then invoiced.
  on_menu<invoicing::frmFaturamento>(
      {"Faturamento", "Faturamento"}, Opens::Window, [&](invoicing::frmFaturamento& form) {
        // Clears the start of the issue date range, so the order is listed whatever day the test
        // runs on.
        form.dtpEmissaoInicio.SetValue(std::nullopt);
        form.cmdRefreshGrid.user_click();
        ASSERT_EQ(form.lvwEmpenho.ItemCount(), 1);
        // The items of this list are counted from 1, unlike the report rows, which are counted
        // from 0. The click marks the order's line, and the release dialog then reports one marked
        // item.
        form.lvwEmpenho.user_click(form.lvwEmpenho.Item(1));
        host_->on_modal<frmLiberaFaturamento_New>([&](frmLiberaFaturamento_New& r) {
          EXPECT_EQ(r.lblQtdeMarcados.Caption(), "1 Itens(s) marcados para liberação.");
          r.cmdOk.user_click();
        });
        form.cmdLiberar.user_click();
        // After the release the order is already selected in the invoicing grid without a click.
        // The command below acts on that selection, so it has to hold exactly one row.
        ASSERT_EQ(form.rptFaturamento.SelectedRows().Count(), 1);
        host_->answer("Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?",
                      ui::vbYes);
        form.CommandBars_NF.user_execute(30);
        // The grid now lists the new document under the same headers.
        std::string headers;
        for (int c : {invoicing::kColEmissao, invoicing::kColDestinatario, invoicing::kColTotal})
          headers += form.rptFaturamento.Columns().Column(c).Caption() + "|";
        EXPECT_EQ(headers, "Emissão|Destinatario|Total|");
      });
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "1");
  // The invoice's total to the cent equals the order's; its receivables share it by the order's
  // plan and fall due on the plan's dates; they are in the receivables portfolio.
  EXPECT_EQ(scalar("SELECT (SELECT trim(to_char(fiou_valu, '999990.00')) FROM"
                   " Fiscal_Document_Out) || ' ' || trim(to_char(vivi_valu, '999990.00')) FROM"
                   " Sell_Order"),
            "25.00 25.00");
  // Titles and plan are paired by sequence number, cast to int on both sides so that the way the
  // number is written does not matter. Each entry gives the amount and whether the due date is the
  // plan's: 25.00 is split into 8.33, 8.33 and 8.34.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu) || '@' ||"
                   " (tore_due__date::date = seto_date::date)::text, ' ' ORDER BY tore_sequ)"
                   " FROM Account_ToReceive JOIN Sell_Order_ToReceive ON seto_vivi_fkey ="
                   " tore_vivi_fkey AND seto_sequ::int = tore_sequ::int"),
            "8.33@true 8.33@true 8.34@true");

  // The receivables portfolio lists the three titles, due from 30 days on. Receiving them there
  // waits for a cash desk, which a first day has not set up.
  host_->answer("ATENÇÃO: Recurso de recebimento disponível somente com controle de caixa.",
                ui::vbOK);
  on_menu<frmAccount_ToReceive_Maintenance>({"Financeiro", "Carteira de Títulos a Receber"},
                                            Opens::Window,
                                            [&](frmAccount_ToReceive_Maintenance& f) {
                                              // An empty period lifts the date limits. The titles
                                              // fall due 30, 60 and 90 days ahead, and a period
                                              // proposed by the screen could leave some of them
                                              // out.
                                              f.dtrPeriodo.user_pick(std::nullopt, std::nullopt);
                                              f.cmdRefreshGrid.user_click();
                                              EXPECT_EQ(f.lvwToReceive.ItemCount(), 3);
                                              EXPECT_EQ(f.panTotalLiquido.Caption(), "25,00");
                                            });

  // A service order type and the status new orders open in, from their registers.
  on_menu<services::setup::frmCad_OS_Tipo>(
      {"Cadastros", "Produção e Serviços", "Tipos de Ordem de Serviço"}, Opens::Window,
      [&](services::setup::frmCad_OS_Tipo& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "2");
        f.txtDesc.user_replace("MANUTENÇÃO");
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  on_menu<services::setup::frmCad_OS_Status>(
      {"Cadastros", "Produção e Serviços", "Status de Ordem de Serviço"}, Opens::Window,
      [&](services::setup::frmCad_OS_Status& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "3");
        f.txtDesc.user_replace("AGUARDANDO PEÇA");
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  // The two tables are not joined; the two keys pick one row from each, giving a single line.
  // Codes here have three digits, so 2 is 002. The final 0 says that the new status is not the
  // default one.
  EXPECT_EQ(scalar("SELECT osti_desc || '/' || osst_desc || osst_default FROM OS_Tipo, OS_Status"
                   " WHERE osti_pkey = '002' AND osst_pkey = '003'"),
            "MANUTENÇÃO/AGUARDANDO PEÇA0");

  // The bakery's first service order, from "Nova OS" on the service order console.
  on_menu<services::frmOS_Maintenance>(
      {"Serviços", "Ordens de Serviço"}, Opens::Window, [&](services::frmOS_Maintenance& console) {
        host_->on_modal<services::frmOrdemServico>([&](services::frmOrdemServico& f) {
          f.cboOS_Tipo.user_select(ui::find_key(f.cboOS_Tipo, "002"));
          // Choosing the type sets the status. The 001 found is not the status 003 registered
          // above, which is not a default.
          EXPECT_EQ(ui::selected_key(f.cboOS_Status), "001");  // the type's default status
          EXPECT_NE(f.cboEmployee.ListIndex(), -1);
          bring_up(f.perCustomer);
          f.perCustomer.SetFocus();
          f.perCustomer.user_replace(bakery);
          f.user_key(ui::vbKeyReturn);
          EXPECT_TRUE(f.perCustomer.Found());
          // Nothing is read from the form after this click, since the save also closes it.
          f.cmdSalvar0.user_click();  // saved, and the window closes
        });
        console.CommandBars.user_execute(*console.CommandBars.FindControl(0, 10));
      });
  EXPECT_EQ(scalar("SELECT oser_docu_numb || ' ' || cust_alia FROM OS JOIN Customer ON"
                   " cust_pkey = oser_cust_fkey"),
            "0000000001 Padaria Pão Quente Ltda");

  // The company's account at its bank, typed from the bank's FEBRABAN number on.
  on_menu<finance::banks::frmBank_Account>(
      {"Cadastros", "Financeiros", "Contas Bancárias"}, Opens::Window,
      [&](finance::banks::frmBank_Account& f) {
        // The form opens with the cursor in the bank code. The focus is checked at each step
        // because the account is entered by keyboard alone: bank, Return, account, Return, owner.
        EXPECT_EQ(f.ActiveControl(), &f.txtBank_code);
        f.txtBank_code.user_replace("341");
        f.user_key(ui::vbKeyReturn);
        EXPECT_EQ(f.panBank_Desc.Caption(), "ITAU UNIBANCO S.A.");
        ASSERT_EQ(f.ActiveControl(), &f.txtCode) << "a conta não recebe o foco";
        f.txtCode.user_replace("12345-7");
        // Queued before Return because that key, pressed in the account field, looks the number up
        // and asks whether to create it.
        host_->answer(kCreateCode, ui::vbYes);
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.bIsEditing);
        EXPECT_EQ(f.ActiveControl(), &f.txtOwne_Name);
        for (auto [field, text] :
             {std::pair{&f.txtOwne_Name, "MINHA EMPRESA LTDA"}, std::pair{&f.txtSite, "0123"},
              std::pair{&f.txtMone_limi, "0"}, std::pair{&f.txtBase_Mont_Cost, "0"},
              std::pair{&f.txtMana_Name, "GERENTE DA AGÊNCIA"},
              std::pair{&f.txtMana_Phon, "(11) 3003-4828"}}) {
          bring_up(*field);
          field->user_replace(text);
        }
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        EXPECT_FALSE(f.bIsEditing);
      });
  // The bank's key is the typed 341 after the prefix 01. Accounts can also belong to a customer or
  // a supplier, so both links must be null for the company's own.
  EXPECT_EQ(scalar("SELECT bacc_bank_fkey || ' ' || bacc_code FROM Bank_Account WHERE"
                   " bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL"),
            "01341 12345-7");
  const std::string account = scalar(
      "SELECT bacc_pkey FROM Bank_Account WHERE bacc_cust_fkey IS NULL AND"
      " bacc_dist_fkey IS NULL");

  // The bakery pays its first instalment into that account: the title is settled at the
  // settlement desk, opened from the titles console.
  const std::string first_title =
      scalar("SELECT tore_pkey FROM Account_ToReceive ORDER BY tore_sequ LIMIT 1");
  on_menu<frmAccount_Maintenance_New>(
      {"Financeiro", "Manutenção de Títulos"}, Opens::Window, [&](frmAccount_Maintenance_New& f) {
        // The console is switched to the receivable side and the period emptied before the
        // refresh; the first instalment, due 30 days ahead, could otherwise be missing from the
        // grid.
        f.optReceber.user_click();
        f.dtrPeriodo.user_pick(std::nullopt, std::nullopt);
        f.cmdRefreshGrid.user_click();
        ui::ReportRow* row = nullptr;
        for (int i = 0; i < f.rptTitulo.Rows().Count(); ++i) {
          ui::ReportRow& r = f.rptTitulo.Rows().Row(i);
          if (r.Record() != nullptr &&
              r.Record()->Item(finance::title_console::col::kKey).Value().text_or_empty() ==
                  first_title)
            row = &r;
        }
        ASSERT_NE(row, nullptr) << "o título não está na manutenção de títulos";
        ASSERT_TRUE(f.rptTitulo.user_select(*row));
        host_->on_modal<frmFinance_Baixa>([&](frmFinance_Baixa& d) {
          // The label's tag holds the key of the account in that slot. Label, box and button share
          // the index 0, so this check makes sure the click below pays into the account just
          // registered.
          EXPECT_EQ(d.lblLabel_Banco[0]->Tag(), account);
          EXPECT_TRUE(d.txtBanco[0]->Enabled()) << "o espaço da conta está desabilitado";
          EXPECT_TRUE(d.cmdBaixar.Enabled());
          bring_up(*d.cmdBanco[0]);
          d.cmdBanco[0]->user_click();  // the whole pending amount into the account
          EXPECT_EQ(d.txtBanco[0]->Text(), "8,33");
          bring_up(d.txtHistorico);
          d.txtHistorico.user_replace("RECEBIMENTO PADARIA");
          d.cmdBaixar.user_click();
        });
        f.CommandBars.user_execute(*f.command_of_key("Baixa_Avancada"));
      });
  // This column holds what is still to be received: it drops to 0 when the whole 8.33 is settled.
  // The money itself is checked next, as a movement of the bank account.
  EXPECT_EQ(scalar("SELECT trim_scale(tore_valu_liqu) FROM Account_ToReceive WHERE tore_pkey = $1",
                   {db::Value(first_title)}),
            "0");
  EXPECT_EQ(scalar("SELECT trim_scale(sum(bamo_valu))::text FROM Bank_Account_Moviment WHERE"
                   " bamo_bacc_fkey = $1",
                   {db::Value(account)}),
            "8.33");

  // The bank's statement shows the credit, reconciled.
  on_menu<finance::reconciliation::frmBank_Conciliation>(
      {"Financeiro", "Conciliação Bancária"}, Opens::Window,
      [&](finance::reconciliation::frmBank_Conciliation& f) {
        // The key is in the last 15 characters of each entry's text, padded with spaces, hence the
        // trim. The search starts at 1 and entry stays -1 when nothing matches, so a match is
        // always above 0.
        int entry = -1;
        for (int i = 1; i < f.cboBank_Account.ListCount(); ++i)
          if (vb::Trim(vb::Right(f.cboBank_Account.List(i), 15)) == account) entry = i;
        ASSERT_GT(entry, 0) << "a conta não está no extrato";
        f.cboBank_Account.user_select(entry);
        // The range is wide enough to hold the settlement on whatever day the test runs.
        f.dtpInicio.user_pick(vb::DateTime::from_parts(2000, 1, 1, 0, 0, 0));
        f.dtpFinal.user_pick(vb::DateTime::from_parts(2099, 12, 31, 0, 0, 0));
        f.cmdRefreshGrid.user_click();
        ui::ReportRow* row = nullptr;
        for (int i = 0; i < f.rptBank.Rows().Count(); ++i) {
          ui::ReportRow& r = f.rptBank.Rows().Row(i);
          // The value is matched as shown, with its comma. The settlement is the account's only
          // movement, so there is no other row to be confused with it.
          if (r.Record() != nullptr &&
              r.Record()->Item(finance::reconciliation::col::kValor).Caption().find("8,33") !=
                  std::string::npos)
            row = &r;
        }
        ASSERT_NE(row, nullptr) << "o crédito não está no extrato";
        // Posted by the desk as reconciled on the settlement day: the statement's reconciled
        // balance holds it.
        EXPECT_NE(
            row->Record()->Item(finance::reconciliation::col::kSaldoConc).Caption().find("8,33"),
            std::string::npos);
      });
  // The flags of all the account's movements are joined into one text. A lone 1 therefore means
  // one movement and reconciled; a second movement would lengthen the text.
  EXPECT_EQ(scalar("SELECT string_agg(bamo_conc::text, ' ') FROM Bank_Account_Moviment WHERE"
                   " bamo_bacc_fkey = $1",
                   {db::Value(account)}),
            "1");

  // Five screws found on the shelf are added to the stock by a manual adjustment, under the
  // entry type the screen offers first.
  const auto main_stock = [&] {
    // Asks the database anew at each call, so the same function gives the balance before and after
    // the adjustment.
    return scalar(
        "SELECT trim_scale(stoc_actu_qty)::text FROM Stock WHERE stoc_almx_fkey = $1 AND"
        " stoc_prod_fkey = (SELECT prod_pkey FROM Product WHERE prod_bar__code = 'PAR-001')",
        {db::Value(stock::kMainWarehouseKey)});
  };
  const std::string before = main_stock();
  on_menu<stock::frmAjuste_Estoque>(
      {"Estoque", "Acerto Manual de Estoque"}, Opens::Window, [&](stock::frmAjuste_Estoque& f) {
        // Both types are preselected, and neither was registered in this test. Keys 010002 and
        // 010003 stand for the codes 2 and 3.
        EXPECT_EQ(ui::selected_key(f.cboEntrada), "010002");
        EXPECT_EQ(ui::selected_key(f.cboSaida), "010003");
        f.cboAlmoxarifado.user_select(std::string_view("ALMOXARIFADO PRINCIPAL"));
        f.perProduct.SetFocus();
        f.perProduct.user_replace("PAR-001");
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.perProduct.Found());
        f.optMov_Somar.user_click();
        f.txtQtde.user_replace("5");
        // This only puts the line into the grid. The stock changes when the update button is
        // clicked and the adjustment confirmed.
        f.cmdAdicionar.user_click();
        ASSERT_EQ(f.rptEstoque.Records().Count(), 1);
        host_->answer("Confirma ajuste de estoque dos itens acima?", ui::vbYes);
        host_->answer(ui::vbOK);
        f.cmdAtualizar.user_click();
      });
  // Compared with the balance read before the adjustment, so the check does not depend on what the
  // invoice left. The numbers are whole, which makes the comparison of doubles exact.
  EXPECT_EQ(std::stod(main_stock()), std::stod(before) + 5);

  // The buyer orders screws, nuts and washers from the supplier; with no approvers set up the
  // order is approved as it is saved.
  const std::string supplier = scalar("SELECT dist_code FROM Distributor WHERE dist_alia = 'Alfa'");
  on_menu<purchasing::frmProduct_Request_Maintenance>(
      {"Compras", "Pedidos de Compra"}, Opens::Window,
      [&](purchasing::frmProduct_Request_Maintenance& browser) {
        // The order form opens from the browser's command at the end of this callback, so its
        // handler is set up before anything else.
        host_->on_modal<purchasing::frmProduct_Request>([&](purchasing::frmProduct_Request& f) {
          // The carrier 0001 is the one registered earlier as 1. The term 0001 was there from the
          // start; the three-instalment term is 0002.
          for (auto [field, code] : {std::pair{&f.perFornecedor, supplier},
                                     std::pair{&f.perInstallmenting, std::string("0001")},
                                     std::pair{&f.perCarrier, std::string("0001")}}) {
            bring_up(*field);
            field->SetFocus();
            field->user_replace(code);
            f.user_key(ui::vbKeyReturn);
            EXPECT_TRUE(field->Found()) << field->Name() << " " << code;
          }
          // Type, cost centre and warehouse are expected to be filled when the form opens; nothing
          // here chooses them.
          EXPECT_NE(f.cboMoty.ListIndex(), -1) << "sem tipo de movimento de compra";
          EXPECT_NE(f.cboAccount.ListIndex(), -1) << "sem centro de custo";
          EXPECT_EQ(ui::selected_key(f.cboAlmoxarifado), stock::kMainWarehouseKey);
          // The purchases' cash-flow account of the first start, the supplier's contact and
          // the company's address for the delivery.
          bring_up(f.perFluxoCaixa);
          f.perFluxoCaixa.SetFocus();
          f.perFluxoCaixa.user_replace("0002");
          f.user_key(ui::vbKeyReturn);
          EXPECT_EQ(f.perFluxoCaixa.Description(), "COMPRA DE MERCADORIAS");
          bring_up(f.cboCont_Name);
          f.cboCont_Name.user_type("João");
          for (auto [field, text] :
               {std::pair{&f.txtDeli_Adrr, "Rua do Comércio"}, std::pair{&f.txtDeli_Numb, "200"},
                std::pair{&f.txtDeli_Neib, "Centro"}, std::pair{&f.txtDeli_City, "São Paulo"}}) {
            bring_up(*field);
            field->user_replace(text);
          }
          bring_up(f.mskDeli_Zip);
          f.mskDeli_Zip.user_type("01002000");
          // Quantities and prices are entered as numbers, so they need no decimal comma. Each pass
          // looks up the product first, and a product not found ends the handler before a line
          // without it is added.
          for (auto [code, qty, price] :
               {std::tuple{"PAR-001", 100.0, 1.20}, std::tuple{"POR-001", 100.0, 0.40},
                std::tuple{"ARR-001", 100.0, 0.10}}) {
            bring_up(f.perProduto);
            f.perProduto.SetFocus();
            f.perProduto.user_replace(code);
            f.user_key(ui::vbKeyReturn);
            ASSERT_TRUE(f.perProduto.Found()) << code;
            f.txtQty.user_enter(qty);
            f.txtUnit_Pric.user_enter(price);
            f.cmdAdd_Item.user_click();
          }
          ASSERT_EQ(f.rptItens.Records().Count(), 3);
          host_->answer("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbNo);
          f.cmdSave.user_click();
          // The window is closed here only if the save has left it open. loaded is asked first, so
          // Visible is not called on a form already unloaded.
          if (f.loaded() && f.Visible()) f.cmdClose.user_click();
        });
        browser.CommandBars.user_execute(10);
      });
  // Gives the number of orders and then the approval mark: one order, already approved. The three
  // lines are counted separately below.
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || min(buyo_aprovacao) FROM Buy_Order"), "1 1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Buy_Order_Iten"), "3");
}

}  // namespace
