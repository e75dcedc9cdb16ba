// The first stage of the day: the administrator signs in on the new installation, fills the
// departments and positions in the stand-in for the suite's other program, registers an employee
// and makes him a user and the company's NF-e series; the program is closed and the new user
// signs in and registers customers, a supplier, a carrier, a seller, movement types, a payment
// term and products, and receives the supplier's first invoice by hand.
#include <string>
#include <utility>

#include "app/first_start.h"
#include "app/tests/newcomer_fixture.h"
#include "app/tests/register_entries.h"
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/series/frmFiscal_Series.h"
#include "invoicing/screens/series/frmFiscal_Series_Maint.h"
#include "platform/ui/keyed_entries.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item.h"
#include "registers/screens/carrier/frmCarrier.h"
#include "registers/screens/customer/frmCad_Tipo_Cliente.h"
#include "registers/screens/employee/frmEmployee.h"
#include "registers/screens/finance/frmInstallmenting.h"
#include "registers/screens/finance/frmTipoMovimentoFinanc.h"
#include "registers/screens/fiscal_history/frmCadHistoricos_Fiscais.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "registers/screens/seller/frmSeller.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "security/rights/user_rights.h"
#include "security/screens/users/frmUsers.h"
#include "security/screens/users/frmUsuarios_e_Grupos.h"
#include "shell/screens/control_panel/frmControl_Panel.h"

namespace app_test {

// Types records into the program's own screens, opened from its menu, and checks with SQL what
// each save left in the database. The product and movement type helpers are called by the long
// opening stage, which runs strictly in order because each step uses what an earlier one made: the
// employee's key picks the user, the user's login opens the second session, the fiscal history's
// id goes into a movement type. Answers and modal handlers are queued before the click that needs
// them, since the host fails on a message it was not told to expect. An ASSERT inside a screen's
// lambda leaves only that lambda, so values carried out of one are tested again outside.
void NewcomerScenario::register_product(const NewProduct& p) {
  SCOPED_TRACE(p.code);
  on_menu<products::frmProduct_New>(
      {"Cadastros", "Produtos", "Cadastro de Produtos"}, Opens::Modal,
      [&](products::frmProduct_New& f) {
        f.cmdNovo.user_click();
        f.txtCodigo.user_replace(p.code);
        f.txtDescricao.user_replace(p.desc);
        // Each box is brought up before it is used, and the entry is chosen by position, so the
        // caller depends on the order of the list and not on its texts.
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
        // Only the digits are typed and the field adds the punctuation: "73181500" is later read
        // from the database as "7318.15.00".
        f.mskNCM.user_type(p.ncm);
        // The first entry of each tax list is enough for a product that can be saved; nothing in
        // this function checks which code that is.
        for (ui::ComboBox* box :
             {&f.cboSPED_Tipo, &f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_IPI,
              &f.cboCST_PIS, &f.cboCST_COFINS, &f.cboCSON, &f.cboCENQU_IPI})
          pick(*box, 0);
        // Amounts are typed as text with a decimal comma, as a user would: the "2,50" of list 1 is
        // read back further down as 2.50.
        for (auto [field, amount] :
             {std::pair{&f.txtCusto_Reposicao, p.cost}, std::pair{&f.txtPreco_Venda_1, p.price_1},
              std::pair{&f.txtPreco_Venda_2, p.price_2}}) {
          bring_up(*field);
          field->user_replace(amount);
        }
        host_->answer("Produto Salvo!", ui::vbOK);
        f.cmdSalvar.user_click();
        // A filled key is the sign that the save made a record; it has to be read before the card
        // is closed on the next line.
        EXPECT_FALSE(f.sCurrentKey.empty());
        f.cmdSair.user_click();
      });
}

// The code in t must be new, because the queued Yes answers the question about creating it. The
// uses are pointers to check-box members, so a caller can name boxes without having a form; they
// are resolved against the form that the menu opens.
void NewcomerScenario::register_movement_type(const NewMovementType& t) {
  SCOPED_TRACE(t.desc);
  on_menu<registers::frmTipoMovimento>(
      {"Cadastros", "Fiscais e Comerciais", "Tipos de Movimento"}, Opens::Window,
      [&](registers::frmTipoMovimento& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, t.code);
        f.TabOpcoes.user_select_tab(0);
        f.txtDesc.user_replace(t.desc);
        (t.entry ? f.optEntrada : f.optSaida).user_click();
        // The description of the CFOP is read only in this branch, so it may be null as well when
        // the type issues no fiscal document.
        if (t.cfop != nullptr) {
          // A click toggles a box, so these five must start clear on a new record. A caller that
          // gives a CFOP must not list any of them among the uses again, or the second click would
          // clear it.
          for (ui::CheckBox* box :
               {&f.chkGeraNota, &f.chkCalcICMS, &f.chkCalcIPI, &f.chkCalcPIS, &f.chkCalcCOFINS})
            box->user_click();
          f.txtCFOP_Code.user_type(t.cfop);
          f.txtCFOP_Desc.user_replace(t.cfop_desc);
        }
        for (ui::CheckBox registers::frmTipoMovimento::*use : t.uses) {
          bring_up(f.*use);
          (f.*use).user_click();
        }
        // Ticking the uses can leave another page in front, so the first page is brought back
        // before saving.
        f.TabOpcoes.user_select_tab(0);
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        // The form leaves its editing state once the record is saved; still being in it would mean
        // that the save did not complete.
        EXPECT_FALSE(f.bIsEditing);
      });
}

// Ends with the new user signed in and a hundred screws in the main warehouse. Other stages rely
// on the literal values entered here, such as the alias Alfa, the code PAR-001 and the cost of
// 1,20, so changing one of them changes the figures those tests expect.
void NewcomerScenario::open_the_office() {
  // The new database as the program's first start leaves it.
  auto admin = app::prepare_new_database(conn(), "ADMIN");
  // The result is dereferenced just below, so an empty one has to end the stage here.
  ASSERT_TRUE(admin.has_value());
  // The generated password is changed at the first login.
  first_password_ = admin->generated_password;
  ASSERT_NO_FATAL_FAILURE(start_program("admin", admin->generated_password));
  // The flag reads 0 only if the change of password was completed during the sign-in above.
  EXPECT_EQ(scalar("SELECT cuse_trocar_senha FROM VOQ_User WHERE cuse_alia = 'ADMIN'"), "0");

  // Departments and positions come from the suite's other program, here its stand-in.
  stand_in_row("departamentos", "1", "Vendas");
  stand_in_row("cargos", "1", "Vendedor");
  // A count of exactly one also shows that the first start leaves this table empty, and the same
  // holds for the positions below.
  EXPECT_EQ(scalar("SELECT count(*) FROM Department"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Position"), "1");

  // The employee.
  std::string employee;
  on_menu<registers::frmEmployee>(
      {"Cadastros", "Clientes e Fornecedores", "Cadastro de Funcionários"}, Opens::Window,
      [&](registers::frmEmployee& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "1");
        ASSERT_TRUE(f.bIsEditing);
        f.txtDesc.user_replace("Carlos Pereira");
        f.perDepto.user_replace("001");  // as the stand-in lists it
        f.user_key(ui::vbKeyReturn);
        EXPECT_TRUE(f.perDepto.Found());
        f.cboPosition.user_select(0);
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        // The key is kept because the user form further down finds the employee by key and not by
        // name.
        employee = f.sCurrentKey;
      });
  // A failed ASSERT in the lambda above would not stop this method, so the key is tested again
  // here before anything is built on it.
  ASSERT_FALSE(employee.empty());
  EXPECT_EQ(scalar("SELECT empl_desc FROM Employee WHERE empl_pkey = $1", {db::Value(employee)}),
            "Carlos Pereira");

  // The employee becomes a user, from the control panel; then every right is ticked for him in
  // the users and groups panel.
  std::string login;
  on_menu<frmControl_Panel>(
      {"Sistema", "Painel de Controle"}, Opens::Window, [&](frmControl_Panel& panel) {
        // The handler is registered first because the click on the new user task below opens the
        // form, and the handler does its work while that form is up.
        host_->on_modal<frmUsers>([&](frmUsers& f) {
          // The index is negative when the employee is not offered, which is checked before it is
          // used to select.
          const int entry = ui::find_key(f.cboFuncionarios, employee);
          ASSERT_GE(entry, 0);
          f.cboFuncionarios.user_select(entry);
          // The login is not typed but read from the form once the employee is chosen. For Carlos
          // Pereira the session later reports CARLOS.PEREIRA.
          login = f.txtLogin.Text();
          f.txtSenha.user_replace(kPassword);
          f.txtConfirmacao_Senha.user_replace(kPassword);
          host_->answer("Novo usuário criado com sucesso.", ui::vbOK);
          f.cmdOk.user_click();
        });
        panel.tskPainel.user_click(frmControl_Panel::kSecurityGroup, frmControl_Panel::kNewUser);

        panel.lvwPainel.user_double_click(*panel.lvwPainel.Find("USUARIOS"));
        // The users and groups panel is not handled as a modal, so it is looked up among the open
        // forms after the double click.
        auto* users = Forms().find<frmUsuarios_e_Grupos>();
        ASSERT_NE(users, nullptr);
        // Starts as null so that a login missing from the list is reported by the assertion after
        // the loop and not dereferenced.
        ui::ReportRow* row = nullptr;
        for (ui::ReportRow* r : users->rptUser_Groups.Rows()) {
          if (r->Record()->Item(frmUsuarios_e_Grupos::kColLogin).Value().text_or_empty() == login)
            row = r;
        }
        ASSERT_NE(row, nullptr) << login;
        // The same form as before, now opened on an existing user, which is why the message
        // expected at the end says changed and not created.
        host_->on_modal<frmUsers>([&](frmUsers& f) {
          f.tabUsers.user_select_tab(frmUsers::kDireitos);
          f.cmdMarcar.user_click();
          // Every directive that allows, as the administrator has them.
          f.tabUsers.user_select_tab(frmUsers::kDiretivas);
          // The same name identifies the column that is ticked and the item of each record whose
          // text is tested below.
          ui::ReportColumn& tick = *f.rptDireitos.Columns().Find(security::kDirectiveName);
          for (int i = 0; i < f.rptDireitos.Rows().Count(); ++i) {
            ui::ReportRow& r = f.rptDireitos.Rows().Row(i);
            // Some rows of the report may carry no record; they hold no directive to tick and are
            // passed over.
            if (r.Record() == nullptr) continue;
            const std::string name =
                r.Record()->Item(security::kDirectiveName).Value().text_or_empty();
            // Left unticked are the names with BLOQUEAR anywhere in them and those that begin with
            // OCULTAR. The rfind with position 0 matches only at the start, so a name with OCULTAR
            // further along is still ticked.
            if (name.find("BLOQUEAR") == std::string::npos && name.rfind("OCULTAR", 0) != 0)
              f.rptDireitos.user_check(r, tick, true);
          }
          host_->answer("Usuário alterado com sucesso.", ui::vbOK);
          f.cmdOk.user_click();
        });
        users->rptUser_Groups.user_select(*row);
        users->rptUser_Groups.user_double_click(*row);
        // The row found above belongs to this panel, so the panel is unloaded only after the row's
        // last use.
        users->Unload();
      });
  ASSERT_FALSE(login.empty());
  // The administrator registers the series of the company's NF-e, from the control panel.
  on_menu<frmControl_Panel>(
      {"Sistema", "Painel de Controle"}, Opens::Window, [&](frmControl_Panel& panel) {
        // The handlers nest as the screens do: the list opens from the control panel, and the
        // series form opens from the list's new button, so its handler is registered inside the
        // list's.
        host_->on_modal<invoicing::frmFiscal_Series_Maint>(
            [&](invoicing::frmFiscal_Series_Maint& list) {
              host_->on_modal<invoicing::frmFiscal_Series>([&](invoicing::frmFiscal_Series& f) {
                f.txtName.user_replace("NF-e");
                f.cboSerie.SetText("1");
                f.cboModelo.user_select(
                    std::string_view("Modelo 55 - NF-e (Nota Fiscal Eletrônica)"));
                f.cboOrientacao_Danfe.user_select(0);
                f.chkDefault.user_click();
                // A click toggles, so the box is clicked only when it is clear; an unconditional
                // click could switch the series off. The table stores the opposite sense, and an
                // active series shows 0 in seri_inativo.
                if (f.chkAtivo.Value() == 0) f.chkAtivo.user_click();
                f.cmdSalvar.user_click();
              });
              list.cmdNovo.user_click();
              list.cmdFechar.user_click();
            });
        panel.lvwPainel.user_double_click(*panel.lvwPainel.Find("SERIES_FISCAIS"));
      });
  EXPECT_EQ(scalar("SELECT seri_modelo || ' ' || seri_default || ' ' || seri_inativo FROM"
                   " Fiscal_Series"),
            "55 1 0");

  // The administrator's session is closed before the next begins. From here on the screens run
  // under the new user, so the rest of the stage also exercises the rights ticked above.
  quit_program();

  // The new user signs in.
  ASSERT_NO_FATAL_FAILURE(start_program(login, kPassword));
  EXPECT_EQ(Session().UserLogin, "CARLOS.PEREIRA");

  // A customer type, which every customer has.
  on_menu<registers::frmCad_Tipo_Cliente>(
      {"Cadastros", "Clientes e Fornecedores", "Tipos de Cliente"}, Opens::Window,
      [&](registers::frmCad_Tipo_Cliente& f) {
        // This register starts a record with its new button and no code is typed, so no question
        // about creating a code is queued.
        press(f, "BNew");
        f.txtDesc.user_replace("Varejo");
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
    SCOPED_TRACE(c.name);
    register_customer(c);
  }
  // The documents are sorted as text, so the CNPJ beginning with 1 comes before the CPF beginning
  // with 5, although Maria was entered first.
  EXPECT_EQ(scalar("SELECT string_agg(cust_docu_01, ' ' ORDER BY cust_docu_01) FROM Customer"
                   " WHERE cust_desc IN ('Maria da Silva', 'Padaria Pão Quente Ltda')"),
            "11222333000181 52998224725");

  // A supplier.
  on_menu<registers::frmDistributor>(
      {"Cadastros", "Clientes e Fornecedores", "Cadastro de Fornecedores"}, Opens::Modal,
      [&](registers::frmDistributor& f) {
        app_test::type_a_supplier(f);
        host_->answer("O fornecedor foi salvo no sistema com sucesso.", ui::vbOK);
        f.cmdSalvar.user_click();
        EXPECT_FALSE(f.DistKey().empty());
        f.cmdSair.user_click();
      });
  // Other stages find the supplier by this alias, and the NF-e imported in the buying tests names
  // the same CNPJ as its issuer. The two must stay equal or the import will not find the supplier.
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
                                  // A seller is made from an existing employee: the code finds him
                                  // and the edit button opens the record, so no question about
                                  // creating a code is expected.
                                  f.perEmployee.SetFocus();
                                  f.perEmployee.user_replace("1");
                                  f.user_key(ui::vbKeyReturn);
                                  EXPECT_TRUE(f.perEmployee.Found());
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
  // The id is read back because the exception's list below is searched by key.
  const std::string history = scalar("SELECT hifs_id FROM Historicos_Fiscais");
  on_menu<registers::frmTipoMovimento>(
      {"Cadastros", "Fiscais e Comerciais", "Tipos de Movimento"}, Opens::Window,
      [&](registers::frmTipoMovimento& f) {
        // Follows the same course as register_movement_type, with one addition that the helper has
        // no field for: an exception entered on page 5.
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
        // Typed as digits and stored with its point: "5102" becomes "5.102", as the query after
        // the save expects.
        f.txtCFOP_Code.user_type("5102");
        f.txtCFOP_Desc.user_replace("VENDA DE MERCADORIA ADQUIRIDA");
        // A sale that gives receivables and moves stock, offered in budgets and orders.
        for (ui::CheckBox* box : {&f.chkVenda, &f.chkGeraDuplicata, &f.chkPV, &f.chkPV_Padrao,
                                  &f.chkOrcPV, &f.chkOrcPV_Padrao, &f.chkMovEstoque}) {
          bring_up(*box);
          box->user_click();
        }
        f.TabOpcoes.user_select_tab(0);
        f.TabOpcoes.user_select_tab(5);
        f.cboHifs_Excecao.user_select(ui::find_key(f.cboHifs_Excecao, history));
        f.cboExcecao_UF.user_select(std::string_view("SP - São Paulo"));
        f.cboExc_SN.user_select(0);
        f.cboExc_CF.user_select(0);
        f.cboExc_PF.user_select(0);
        // The exception's fields describe one row, which has to be added to the type before the
        // save for it to be stored.
        f.cmdHist_Add.user_click();
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        EXPECT_FALSE(f.bIsEditing);
      });
  // The join gives a row only if the exception was saved with its type. No filter is needed, as
  // this is the only type with an exception.
  EXPECT_EQ(scalar("SELECT moty_cfop_code || ' ' || mtex_uf FROM Moviment_Type JOIN"
                   " Moviment_Type_Exception ON mtex_moty_fkey = moty_pkey"),
            "5.102 SP");

  // A purchase that enters inbound documents into stock.
  using TM = registers::frmTipoMovimento;
  // Unlike type 13 of the buying tests, this one does not tick chkGeraDuplicata, so the invoice
  // received with it below brings no payables.
  register_movement_type({"11",
                          "COMPRA DE MERCADORIA",
                          true,
                          "1102",
                          "COMPRA PARA COMERCIALIZAÇÃO",
                          {&TM::chkCompra, &TM::chkEntradaNotas, &TM::chkMovEstoque}});

  // A payment term of three instalments.
  on_menu<registers::frmInstallmenting>(
      {"Cadastros", "Financeiros", "Condições de Pagamento"}, Opens::Window,
      [&](registers::frmInstallmenting& f) {
        host_->answer(kCreateCode, ui::vbYes);
        // Code 2 is stored under the key 010002, which the count of instalments below uses.
        enter_code(f, "2");
        f.txtDesc.user_replace("30/60/90");
        // The instalments are collected by the company itself: the first start's payment type,
        // on the options page.
        f.tabTall.user_select_tab(1);
        // The index must be above 0, so both a missing entry and the first position of the list
        // are refused.
        const int portfolio = ui::find_key(f.cboTipo_Pagamento, "001");
        ASSERT_GT(portfolio, 0) << "sem o tipo de pagamento CARTEIRA";
        f.cboTipo_Pagamento.user_select(portfolio);
        f.tabTall.user_select_tab(0);
        // The last share is 33,34 so that the three add up to 100: 33,33 + 33,33 + 33,34. Each
        // click on the add button turns the two fields into one instalment, which gives the three
        // rows counted below.
        for (const auto& [days, share] :
             {std::pair{"30", "33,33"}, std::pair{"60", "33,33"}, std::pair{"90", "33,34"}}) {
          f.txtDays.user_replace(days);
          f.txtPerc.user_replace(share);
          f.cmdAdd0.user_click();
        }
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  EXPECT_EQ(scalar("SELECT count(*) FROM Installmenting_Day WHERE tald_tall_fkey = '010002'"), "3");

  // A product with its NCM, tax situations and two price lists; its manufacturer and families
  // come from the stand-in program.
  stand_in_row("fabricantes", "1", "Acme Ferramentas");
  // The families go in from the top down because each level names its parent: "1" is referred to
  // as "01" by "0101", which is in turn the parent of "010101", the code that register_product
  // types.
  stand_in_row("familias1", "1", "Ferragens");
  stand_in_row("familias2", "0101", "Fixação", "01");
  stand_in_row("familias3", "010101", "Parafusos", "0101");
  // The screw, and the nut and washer that go with it into a kit.
  for (const NewProduct& p :
       {NewProduct{"PAR-001", "Parafuso sextavado 1/4 x 2", "73181500", "1,20", "2,50", "2,30"},
        NewProduct{"POR-001", "Porca sextavada 1/4", "73181600", "0,40", "0,90", "0,80"},
        NewProduct{"ARR-001", "Arruela lisa 1/4", "73182200", "0,10", "0,30", "0,25"}})
    register_product(p);
  EXPECT_EQ(scalar("SELECT prod_fisc_clas || ' ' || prod_desc FROM Product WHERE prod_bar__code ="
                   " 'PAR-001'"),
            "7318.15.00 Parafuso sextavado 1/4 x 2");
  // The filter keeps the two lists typed on the card, and the cast to two decimals fixes the form
  // of the text, so that 2.5 reads as 2.50.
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
        f.perDist.user_replace(
            scalar("SELECT dist_code FROM Distributor WHERE dist_alia = 'Alfa'"));
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.perDist.Found());
        f.txtType.user_replace("1");
        f.txtCode.user_replace("4711");
        // Here the new button raises the question about creating the document, once supplier, type
        // and number are filled in, so the answer is queued just before that click.
        host_->answer(kCreateCode, ui::vbYes);
        f.cmdNovo.user_click();
        f.cboModelo.user_select(0);
        // The goods go to the main warehouse, not to the one of the work in process.
        f.cboAlmoxarifado.user_select(std::string_view("ALMOXARIFADO PRINCIPAL"));
        EXPECT_NE(f.cboAlmoxarifado.ListIndex(), -1);
        host_->on_modal<purchasing::inbound::frm_Fiscal_Document_In_Item>(
            [&](purchasing::inbound::frm_Fiscal_Document_In_Item& d) {
              // The type is chosen by the key read above. If it is not offered, the handler ends
              // here, before a product is entered without it.
              ASSERT_TRUE(d.select_moviment_type(purchase));
              d.perProduto.SetFocus();
              d.perProduto.user_replace("PAR-001");
              d.user_key(ui::vbKeyReturn);
              EXPECT_TRUE(d.perProduto.Found());
              // These figures are the base of the average cost checked in the buying tests: 100 at
              // 1,20 and then 200 at 1,50 give 420 / 300 = 1,40.
              d.txtQty.user_replace("100");
              d.txtUnitPric.user_replace("1,20");
              d.cmdOk.user_click();
            });
        f.cmdAdicionar.user_click();
        ASSERT_EQ(f.item_count(), 1);
        // No instalments were entered, so the save asks about that first and then for the
        // confirmation; both answers are queued before the click.
        host_->answer("Duplicatas\n\nNão existem duplicatas definidas. Deseja continuar ?",
                      ui::vbYes);
        host_->answer("Salvar Nota Fiscal\n\nConfirma a inclusão dos dados ?", ui::vbYes);
        f.cmdSalvar.user_click();
      });
  // Every warehouse with a balance is listed, so goods that went to another one would show up in
  // the text. Rows at zero are left out, and trim_scale drops the trailing zeros of the quantity.
  EXPECT_EQ(scalar("SELECT string_agg(almx_desc || ' ' || trim_scale(stoc_actu_qty), ', ' ORDER BY"
                   " almx_desc) FROM Stock JOIN Almoxarifados ON almx_pkey = stoc_almx_fkey"
                   " WHERE stoc_actu_qty <> 0"),
            "ALMOXARIFADO PRINCIPAL 100");

  // The first start left the financial codes the settings name, visible in their register.
  on_menu<registers::frmTipoMovimentoFinanc>({"Cadastros", "Financeiros", "Códigos Financeiros"},
                                             Opens::Window,
                                             [&](registers::frmTipoMovimentoFinanc& f) {
                                               // No answer is queued for the question about
                                               // creating a code, so if the first start had not
                                               // left code 1, the unexpected message would fail the
                                               // test.
                                               enter_code(f, "1");
                                               EXPECT_EQ(f.txtDesc.Text(), "EMISSÃO DE TÍTULO");
                                             });
}

}  // namespace app_test
