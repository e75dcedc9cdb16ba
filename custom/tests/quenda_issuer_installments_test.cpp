// The installments of the commission an outside party is paid on a Quenda budget or order: the
// division dialog's checks, the automatic division (cents, the last installment, weekends),
// the entry by hand with its count of equal installments, the grid's edits and payment types,
// and what the host reads back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "custom/screens/quenda/order/frmPedVenda_Div_Parcelas.h"
#include "custom/screens/quenda/order/uscQUENDA_Pagto_Terceiros.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"

namespace custom {
namespace {

using D = frmPedVenda_Div_Parcelas;
using U = uscQUENDA_Pagto_Terceiros;

class HostForm : public ui::Form {
 public:
  HostForm() : ui::Form("frmHost") {}
  ui::Frame surface{this, "surface", ""};
  U control{*this, surface, -1, "usc_"};
};

class QuendaIssuerInstallmentsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Thursday 10 March 2033 at 09:30 on the server.
    clock_.emplace(vb::DateTime::from_parts(2033, 3, 10, 9, 30, 0),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_inativo, acpa_tipo_uso)"
        " VALUES ('001', ' DINHEIRO ', 0, 3), ('002', 'BOLETO', 0, 2), ('003', 'PIX', 0, 1),"
        " ('004', 'CHEQUE', 1, 2)");
    form.Show();
  }
  void TearDown() override {
    form.Unload();
    clock_.reset();
    SessionTest::TearDown();
  }
  // The dialog's answer to the next division.
  void divide(int count, vb::DateTime first, int every) {
    host.on_modal<D>([=](D& d) {
      d.txtParcelas.user_enter(count);
      d.dtpVencimento.user_pick(first);
      d.txtRecorrencia.user_enter(every);
      d.cmdSalvar.user_click();
    });
    u().cmdDividir.user_click();
  }
  U& u() { return form.control; }
  std::string cells(int column) {
    std::string out;
    for (int i = 0; i < u().rptParcelas.Records().Count(); ++i)
      out += (i ? "," : "") + u().rptParcelas.Records().Record(i).Item(column).Caption();
    return out;
  }
  bool edit(int row, int column, const char* typed) {
    return u().rptParcelas.user_edit(u().rptParcelas.Rows().Row(row),
                                     *u().rptParcelas.Columns().Find(column), vb::Variant(typed));
  }
  static std::string money(double v) { return vb::Format(v, "Currency"); }

  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
  HostForm form;
};

// The dialog starts from 1, the server's today and 30 each time; the first failed check alone
// is told and the dialog stays open; closing after a failure is no confirmation.
TEST_F(QuendaIssuerInstallmentsTest, DivisionDialogChecksItsNumbers) {
  const auto opened = [&](std::function<void(D&)> act) {
    host.on_modal<D>([&](D& d) {
      EXPECT_EQ(d.Caption(), "Divisão Automática");
      EXPECT_EQ(d.txtParcelas.Value(), 1);
      EXPECT_EQ(d.txtRecorrencia.Value(), 30);
      EXPECT_EQ(d.dtpVencimento.Date().date_part(), vb::DateTime::from_parts(2033, 3, 10));
      act(d);
    });
    D& d = Forms().renew<D>();
    d.ShowModal();
    const bool ok = d.Success();
    Forms().unload<D>();
    return ok;
  };
  EXPECT_FALSE(opened([&](D& d) {
    d.txtParcelas.user_enter(0);
    d.txtRecorrencia.user_enter(0);
    host.answer("Quantidade de parcelas inválida.", ui::vbOK);
    d.cmdSalvar.user_click();
    d.txtParcelas.user_enter(3);
    host.answer("Recorrência inválida.", ui::vbOK);
    d.cmdSalvar.user_click();
    EXPECT_TRUE(d.Visible());
    d.cmdCancelar.user_click();
  }));
  EXPECT_TRUE(opened([&](D& d) {
    d.txtParcelas.user_enter(7);  // gone by the next opening
    d.txtParcelas.user_enter(1);
    d.cmdSalvar.user_click();
  }));
}

// Cents go to the last installment, which takes what remains unrounded; a later due date on a
// weekend moves to the Monday and the next one counts from there; the first keeps its day.
TEST_F(QuendaIssuerInstallmentsTest, AutomaticDivision) {
  struct Case {
    double total;
    int count;
    vb::DateTime first;
    const char* values;
    const char* dates;
    const char* percents;
    const char* pending;
  };
  const Case cases[] = {
      {100, 3, vb::DateTime::from_parts(2033, 3, 10), "33,33|33,33|33,34",
       "10/03/2033,11/04/2033,11/05/2033", "33,3300%,33,3300%,33,3400%", "0,00"},
      // 43.2096 in two: 21.60 and 21.6096 (shown 21,61), counted as 21.60: 0,01 pending.
      {43.2096, 2, vb::DateTime::from_parts(2033, 3, 12), "21,60|21,6096", "12/03/2033,11/04/2033",
       "49,9889%,50,0111%", "0,01"},
      {250, 1, vb::DateTime::from_parts(2033, 3, 12), "250,00", "12/03/2033", "100,0000%", "0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    u().SetTotal_Comissao(c.total);
    divide(c.count, c.first, 30);
    std::string values;
    for (int i = 0; i < u().rptParcelas.Records().Count(); ++i) {
      const double v = u().rptParcelas.Records().Record(i).Item(U::kValor).Value().to_double();
      values += (i ? "|" : "") + vb::Format(v, "0.00##");
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(cells(U::kVencimento), c.dates);
    EXPECT_EQ(cells(U::kPerc), c.percents);
    EXPECT_EQ(u().panDuplicatas_Saldo.Caption(), c.pending);
  }
  EXPECT_EQ(cells(U::kValor), money(250));
  // 12/03 is a Saturday and is kept; 11/04 a Monday; with 9 days, 21/03 is a Monday, 30/03 a
  // Wednesday, and 08/04 (Friday) ... 17/04 a Sunday moves to 18/04.
  u().SetTotal_Comissao(500);
  divide(5, vb::DateTime::from_parts(2033, 3, 12), 9);
  EXPECT_EQ(cells(U::kVencimento), "12/03/2033,21/03/2033,30/03/2033,08/04/2033,18/04/2033");
  EXPECT_EQ(cells(U::kDias), "2 Dias,11 Dias,20 Dias,29 Dias,39 Dias");
  // A dialog closed leaves the rows as they were.
  host.on_modal<D>([](D& d) { d.cmdCancelar.user_click(); });
  u().cmdDividir.user_click();
  EXPECT_EQ(u().Count(), 5);
  u().SetTotal_Comissao(0);
  host.answer("O total da comissão precisa ser maior que zero.", ui::vbOK);
  u().cmdDividir.user_click();
}

// Enter on the count proposes equal installments; after each add the value keeps them, or
// takes the pending when there is no count or the value exceeds it; once nothing is pending the
// entry is cleared. A value above the pending shown is refused.
TEST_F(QuendaIssuerInstallmentsTest, AddingByHand) {
  host.answer("Primeiro especifique o percentual de comissão.", ui::vbOK);
  u().cmdDuplicatas_ADD.user_click();
  u().SetTotal_Comissao(100);
  ASSERT_TRUE(u().txtDuplicatas_Parcelas.user_focus());
  u().txtDuplicatas_Parcelas.user_enter(3);
  u().Tratar_Teclas(ui::vbKeyReturn);
  EXPECT_FALSE(u().txtDuplicatas_Parcelas.Enabled());
  EXPECT_EQ(form.ActiveControl(), &u().txtDuplicatas_Dias);
  u().txtDuplicatas_Dias.user_enter(30);
  u().Tratar_Teclas(ui::vbKeyReturn);
  EXPECT_EQ(u().dtpDuplicatas_Vencimento.Date().date_part(), vb::DateTime::from_parts(2033, 4, 9));
  u().Tratar_Teclas(ui::vbKeyReturn);
  EXPECT_EQ(form.ActiveControl(), &u().txtDuplicatas_Valor);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(u().txtDuplicatas_Valor.user_focus());
    u().Tratar_Teclas(ui::vbKeyReturn);  // the add button's action
  }
  EXPECT_EQ(u().Count(), 3);
  EXPECT_EQ(cells(U::kValor), money(33.33) + "," + money(33.33) + "," + money(33.33));
  EXPECT_EQ(cells(U::kDias), "30 Dias,30 Dias,30 Dias");
  EXPECT_EQ(vb::Format(u().txtDuplicatas_Valor.Value(), "0.00"), "0,01");
  // One cent above the pending is refused with the pending; the pending itself is taken.
  u().txtDuplicatas_Valor.user_enter(0.02);
  host.answer(
      "O valor informado para a parcela é superior ao saldo pendente de lançamento, que é de " +
          money(0.01),
      ui::vbOK);
  u().cmdDuplicatas_ADD.user_click();
  EXPECT_EQ(u().Count(), 3);
  u().txtDuplicatas_Valor.user_enter(0.01);
  u().cmdDuplicatas_ADD.user_click();
  EXPECT_EQ(u().panDuplicatas_Saldo.Caption(), "0,00");
  EXPECT_EQ(u().txtDuplicatas_Dias.Value(), 0);
  EXPECT_EQ(u().txtDuplicatas_Valor.Value(), 0);
  // "Reiniciar" empties the grid and gives the count back.
  u().cmdDuplicatas_Clear.user_click();
  EXPECT_EQ(u().Count(), 0);
  EXPECT_TRUE(u().txtDuplicatas_Parcelas.Enabled());
  EXPECT_EQ(u().panDuplicatas_Saldo.Caption(), "100,00");
  // Without a count each add proposes the whole pending.
  u().txtDuplicatas_Valor.user_enter(40);
  u().cmdDuplicatas_ADD.user_click();
  EXPECT_EQ(u().txtDuplicatas_Valor.Value(), 60);
  u().txtDuplicatas_Valor.user_enter(0);
  host.answer("Valor inválido.", ui::vbOK);
  u().cmdDuplicatas_ADD.user_click();
}

// The grid's edits keep days and date together and the share with the value; a value is not
// held to the pending; the payment types follow the row's days; the empty entry clears it.
TEST_F(QuendaIssuerInstallmentsTest, GridEditsAndPaymentTypes) {
  u().SetTotal_Comissao(1000);
  int days = 30;
  double value = 0, percent = 12.5;
  u().Adicionar_Registro(days, vb::DateTime::from_parts(2033, 4, 9, 9, 30, 0), value, percent,
                         "003");
  EXPECT_EQ(value, 125);  // written back to the caller
  days = 0;
  value = 875;
  percent = 0;
  u().Adicionar_Registro(days, vb::DateTime::from_parts(2033, 3, 10), value, percent, "");
  EXPECT_EQ(percent, 87.5);
  EXPECT_EQ(cells(U::kTipo), "PIX,");

  ui::ReportColumn& type = *u().rptParcelas.Columns().Find(U::kTipo);
  const auto offered = [&](int row) {
    u().rptParcelas_RequestEdit(u().rptParcelas.Rows().Row(row), type);
    std::string out;
    for (const auto& c : type.Constraints()) out += "[" + c.caption + "]";
    return out;
  };
  EXPECT_EQ(offered(0), "[][002 - BOLETO][003 - PIX]");
  EXPECT_EQ(offered(1), "[][001 - DINHEIRO][003 - PIX]");
  EXPECT_TRUE(edit(1, U::kTipo, "001 - DINHEIRO"));
  EXPECT_TRUE(edit(0, U::kTipo, ""));
  EXPECT_EQ(cells(U::kTipo), ",DINHEIRO");
  int d = 0;
  double p = 0;
  std::string key = "x";
  u().Pegar_Parcela(1, d, p, key);
  EXPECT_EQ(key, "");
  EXPECT_EQ(p, 12.5);
  u().Pegar_Parcela(2, d, p, key);
  EXPECT_EQ(key, "001");

  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(edit(0, U::kDias, "trinta"));
  host.answer("Data inválida.", ui::vbOK);
  EXPECT_FALSE(edit(0, U::kVencimento, "31/02/2033"));
  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(edit(0, U::kValor, "muito"));
  EXPECT_TRUE(edit(0, U::kDias, "45,7"));
  EXPECT_TRUE(edit(1, U::kVencimento, "20/03/2033"));
  EXPECT_EQ(cells(U::kDias), "45 Dias,10 Dias");
  EXPECT_EQ(cells(U::kVencimento), "24/04/2033,20/03/2033");
  EXPECT_TRUE(edit(0, U::kValor, "300,126"));
  EXPECT_EQ(cells(U::kPerc), "30,0130%,87,5000%");
  EXPECT_EQ(u().panDuplicatas_Saldo.Caption(), "-175,13");
  EXPECT_NEAR(u().Total_Pendente(), -175.13, 1e-9);

  // Locked: no entry, no date column; the host still reads the rows.
  u().SetEnabled(false);
  EXPECT_FALSE(u().rptParcelas.Columns().Find(U::kVencimento)->Visible());
  EXPECT_FALSE(u().cmdDividir.Enabled());
  EXPECT_EQ(u().Count(), 2);
  u().Pegar_Parcela(1, d, p, key);
  EXPECT_EQ(d, 45);
  // With no commission total an edited value has no share.
  u().SetEnabled(true);
  u().SetTotal_Comissao(0);
  EXPECT_TRUE(edit(1, U::kValor, "10"));
  EXPECT_EQ(cells(U::kPerc), "30,0130%,0,0000%");
}

}  // namespace
}  // namespace custom
