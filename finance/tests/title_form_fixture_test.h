// The title forms' tests: the finance fixture with the registers the forms look up (a supplier,
// a customer, banks, cash-flow classes of both natures, two cost centres, positions, payment
// types and SISPAG codes), the headless Host, and helpers that fill a new title on screen the
// way a user does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/payment_ticket.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "finance/tests/finance_test_fixture.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {

// Prepares the database and the headless host for tests of the payable and receivable forms. SetUp
// inserts the registers and redirects payment tickets into a vector; TearDown takes the
// redirection away and unloads the forms before the base fixture cleans up. A test then starts a
// new title with new_payable or new_receivable and types into it with fill, or shows a stored one
// with open. These helpers unload the earlier form of the same class, so a reference obtained
// before such a call must not be used after it.
class TitleFormTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    // The rows differ on purpose: one cash-flow class for each nature plus an inactive one,
    // payment types with the usage values 0, 1 and 2, and two cost centres of which only the first
    // is the default. Tests rely on these codes, so new rows should not reuse them.
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000012', '000012', 'FORNECEDOR DOZE'), ('01000013', '000013', 'OUTRO FORNECEDOR');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000007', '000007', 'CLIENTE SETE', 'SETE');"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO UM'),"
        " ('01237', '237', 'BANCO DOIS');"
        "INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_inativo) VALUES"
        " ('010010010', '0010', 'DESPESAS', 'D', false),"
        " ('010010020', '0020', 'RECEITAS', 'I', false),"
        " ('010010030', '0030', 'INATIVA', 'D', true);"
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_classificacao, acco_default)"
        " VALUES ('01001001', '001', 'ADMINISTRATIVO', '1.01', 1),"
        " ('01001002', '002', 'COMERCIAL', '', 0);"
        "INSERT INTO Account_Position (acpo_pkey, acpo_code, acpo_desc) VALUES"
        " ('01CAR', 'CAR', 'CARTEIRA'), ('01BCO', 'BCO', 'BANCO');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_inativo,"
        " acpa_tipo_uso_pagar_receber) VALUES ('DIN', 'DIN', 'DINHEIRO', 0, 0),"
        " ('BOL', 'BOL', 'BOLETO', 0, 2), ('CRT', 'CRT', 'CARTÃO', 0, 1);"
        "INSERT INTO CNAB_Sispag_Tipo_Pagamento (cnstp_id, cnstp_codigo, cnstp_descricao) VALUES"
        " (1, '20', 'FORNECEDORES');"
        "INSERT INTO CNAB_Sispag_Forma_Pagamento (cnsfp_id, cnsfp_codigo, cnsfp_descricao)"
        " VALUES (7, '41', 'TED'), (8, '31', 'BOLETO');"
        "INSERT INTO CNAB_Sispag_Tipo_Pagamento_x_Forma_Pagamento VALUES (1, 7), (1, 8);"
        "INSERT INTO CNAB_Sispag_Finalidade_TED (cnted_id, cnted_codigo, cnted_descricao) VALUES"
        " (3, '00005', 'PAGAMENTO DE IMPOSTOS');");
    // Tickets are recorded here instead of being opened. The lambda holds this, so the hook must
    // be cleared before the fixture is destroyed.
    ticket_opener() = [this](const PaymentTicket& t) { tickets.push_back(t); };
  }
  // The ticket hook and the boleto generator live outside the fixture and would reach into the
  // next test if left set. The forms are unloaded while the base fixture is still in place.
  void TearDown() override {
    ticket_opener() = nullptr;
    fiscal::boleto_generator() = {};
    Forms().unload<frmAccount_ToPay>();
    Forms().unload<frmAccount_ToReceive_New>();
    FinanceTest::TearDown();
  }

  // A fresh payable form set up for a new title.
  frmAccount_ToPay& new_payable() {
    // Without the unload, get could hand back the form of an earlier call with its typed data.
    Forms().unload<frmAccount_ToPay>();
    frmAccount_ToPay& f = Forms().get<frmAccount_ToPay>();
    f.VoqNew(false);
    f.Show();
    return f;
  }
  frmAccount_ToReceive_New& new_receivable() {
    Forms().unload<frmAccount_ToReceive_New>();
    frmAccount_ToReceive_New& f = Forms().get<frmAccount_ToReceive_New>();
    f.VoqNew();
    f.Show();
    return f;
  }
  // A shown title, editable or not.
  template <class F>
  F& open(const std::string& key, bool updatable) {
    // The order matters: the key and the editable flag are set before VoqLoad, which is called
    // without arguments and has to find both in place. Show comes last, so the form appears with
    // the title already loaded.
    Forms().unload<F>();
    F& f = Forms().get<F>();
    f.Load();
    f.SetCurrentKey(key);
    f.SetUpdatable(updatable);
    f.VoqLoad();
    f.Show();
    return f;
  }

  // SetCode only fills in the text. The look-up event then pads it, for example "12" to "000012"
  // for a supplier, and fetches the description.
  static void type_code(ui::CodeDescription& field, const std::string& code) {
    field.SetCode(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  // The fields every save needs, as a user types them.
  static void fill(finance::titles::TitleForm& f, const std::string& party, const char* value) {
    // The party field has a different name in the two forms, so nature() decides the cast: 1 means
    // payable, anything else is taken as receivable. The cast is not checked at run time, so
    // nature() must agree with the real class of the form.
    type_code(f.nature() == 1 ? static_cast<frmAccount_ToPay&>(f).perCedente
                              : static_cast<frmAccount_ToReceive_New&>(f).perSacado,
              party);
    f.txtDesc.user_replace("ALUGUEL");
    f.txtDocu_Numb.user_replace("NF 10");
    f.txtValu.user_replace(value);
    // The class must suit the nature of the title: "10" stands for 0010, an expense, and "20" for
    // 0020, an income.
    type_code(f.perFluxoCaixa, f.nature() == 1 ? "10" : "20");
    f.dtpDue__Date.SetValue(vb::DateTime::from_parts(2026, 3, 20));
  }
  // Counts the whole table and not one title, so a test can tell whether a save added a row.
  long long titles(int nature) {
    return count(nature == 1 ? "SELECT COUNT(0) FROM Account_ToPay"
                             : "SELECT COUNT(0) FROM Account_ToReceive");
  }

  ui_test::TestHost host;
  // Tickets in the order in which they were requested, collected by the hook from SetUp.
  std::vector<PaymentTicket> tickets;
};

}  // namespace finance::test
