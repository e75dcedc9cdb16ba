// The firm's item entry: its own checks of the entry line, and the product line each item must
// belong to, asked before the item is added and stored on the product only with the document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/tests/connector_standin.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "custom/tests/quenda_entry_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace custom {
namespace {

class QuendaItemEntryTest : public test::QuendaEntryTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    QuendaEntryTest::SetUp();
    conn().execute(
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
        " ('SOP0000002', '002', 'ENCOMENDA', 1)");
  }
  std::unique_ptr<frmPedVenda_Quenda> open_quenda(long type) {
    auto f = std::make_unique<frmPedVenda_Quenda>();
    f->SetTipoDocumento(type);
    if (type == 1) f->SetStatusOrcamento(1);
    fill_header(*f);
    return f;
  }
  void entry(frmPedVenda_Quenda& f, const std::string& code, const std::string& qty,
             const std::string& item_pc) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
    f.txtQty.SetText(qty);
    f.txtProd_SellPrice.SetText("10");
    f.txtNumeroItem_PC.SetText(item_pc);
  }
  std::string line_of(const std::string& product) {
    return scalar("SELECT COALESCE(prod_lnprd_id::text, '-') FROM Product WHERE prod_pkey = $1",
                  {db::Value(product)});
  }
  // The next line dialog: the choice at `index`, or closed without one (-1).
  void choose_line(int index) {
    host.on_modal<frmGeneric_Combo>([index](frmGeneric_Combo& d) {
      EXPECT_EQ(d.Caption(), "Linha de Produto");
      if (index < 0) return d.cmdFechar_Click();
      d.cboGeneric.SetListIndex(index);
      d.cmdOk_Click();
    });
  }
};

// The reversal product takes a negative quantity, matched as typed; the customer's item number
// has three digits at most.
TEST_F(QuendaItemEntryTest, TheFirmsEntryChecks) {
  product("ESTORNO", 10);
  struct Case {
    const char* code;
    const char* qty;
    const char* item_pc;
    std::string expected;
  };
  const std::string one = "Informação inválida no campo:\r\n\r\n";
  const std::string one_error = "\r\n\r\n1 erro  foi detectado!";
  const Case cases[] = {
      {"ESTORNO", "-1", "", ""},
      {"P1", "-1", "", one + "Quantidade" + one_error},
      {"ESTORNO", "0", "", one + "Quantidade" + one_error},
      {"P1", "1", "999", ""},
      {"P1", "1", "1000", one + "N° Item PC inválido" + one_error},
      {"P1", "0", "1000",
       "Informações inválidas nos campos:\r\n\r\nQuantidade, N° Item PC inválido\r\n\r\n2 erros "
       " foram detectados!"},
  };
  auto f = open_quenda(2);
  for (const Case& c : cases) {
    entry(*f, c.code, c.qty, c.item_pc);
    EXPECT_EQ(f->Validate_Item_Fields(), c.expected) << c.code << " " << c.qty << " " << c.item_pc;
  }
}

// The line is asked before the repeated-item question: declining it keeps the old line. The
// line chosen reaches the product when the document is saved, never when it is abandoned.
TEST_F(QuendaItemEntryTest, TheProductLineIsAskedFirstAndStoredWithTheDocument) {
  auto f = open_quenda(2);
  f->Show();
  entry(*f, "P1", "1", "");
  f->cmdAdicionar_Click();  // the firm has no lines yet: nothing asked
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  conn().execute_script(
      "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome) VALUES (10, 'Linha Sol'),"
      " (20, 'Linha Mar');");

  choose_line(-1);
  host.answer("É obrigatório especificar a linha do produto para relacioná-lo no pedido.",
              ui::vbOK);
  entry(*f, "P1", "2", "");
  f->cmdAdicionar_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 1);  // the old line stays, nothing else asked

  choose_line(0);  // "Linha Mar"
  host.answer("Adicionar Item", ui::vbYes);
  host.answer("Confirma remoção do item selecionado?", ui::vbYes);
  entry(*f, "P1", "2", "");
  f->cmdAdicionar_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(line_of("P1"), "-");  // not yet: the document is not saved

  auto abandoned = open_quenda(1);
  abandoned->Show();
  choose_line(1);
  entry(*abandoned, "P2", "1", "");
  abandoned->cmdAdicionar_Click();
  ASSERT_EQ(abandoned->rptItens.Records().Count(), 1);
  abandoned->Unload();
  EXPECT_EQ(line_of("P2"), "-");

  f->cmdSave_Click();
  ASSERT_FALSE(f->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
  EXPECT_EQ(line_of("P1"), "20");
  EXPECT_EQ(line_of("P2"), "-");
}

// The made-to-order button: refused without a movement type; through the connector only a
// made-to-order product that is neither a service of the firm nor already bought for this order
// may be changed, and the product the connector answers is taken into the product field.
TEST_F(QuendaItemEntryTest, TheMadeToOrderButtonAsksTheConnectorForWhatItMayChange) {
  setting("QUENDA_NOVO_F6", "1");
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
      " prod_sell_price, prod_fal3_fkey, prod_type) VALUES"
      " ('S1', 'serv frete', 'Frete', 'UN', 1, 10, '01010101', '1'),"
      " ('R1', 'R1', 'Revenda', 'UN', 0, 10, '01020202', '1');");
  auto f = open_quenda(2);
  f->Show();
  f->cboTipoMovimento.SetListIndex(-1);
  host.answer("Informe o tipo de movimento primeiro.", ui::vbOK);
  f->cmdDescartavel.Click();
  f->cboTipoMovimento.SetListIndex(0);
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages"), "0");

  add_line(*f, "P1", 1, 100);
  f->cmdSave_Click();
  ASSERT_FALSE(f->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
  const std::string number = vb::Trim(f->panCodigo.Caption());
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_confirmado_data)"
      " VALUES ('B1', $1::text || '-01', NULL)",
      {db::Value(number)});
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey) VALUES"
      " ('BI1', 'B1', 'P1')");

  struct Case {
    const char* code;
    bool confirmed;
    std::string refusal;
  };
  const Case cases[] = {
      {"R1", false, "Somente produtos de encomenda podem ser editados."},
      {"serv frete", false, "O item SERV FRETE não possui permissão para ser editado."},
      {"P1", true, "Este item já foi comprado e confirmado, não podendo mais ser alterado."},
      {"P1", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    conn().execute(std::string("UPDATE Buy_Order SET buyo_confirmado_data = ") +
                   (c.confirmed ? "DATE '2026-01-05'" : "NULL"));
    conn().execute("DELETE FROM VOQ_Interop_Messages");
    f->perProduto.SetCode(c.code);
    f->perProduto.RaiseLookup(ui::kLookupCode);
    if (!c.refusal.empty()) host.answer(c.refusal, ui::vbOK);
    f->cmdDescartavel.Click();
    const std::string sent = scalar(
        "SELECT itms_sended_value FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"
        " AND itms_subject = 'QUENDA_F6'");
    if (!c.refusal.empty()) {
      EXPECT_EQ(sent, "<none>");
      continue;
    }
    const std::string key = *c.code == '\0' ? "" : "P1";
    EXPECT_EQ(sent, key + "|" + vb::Left(f->cboTipoMovimento.Text(), 4) + "|" +
                        vb::Left(f->cboTipoPedido.Text(), 3) + "|PV|" + f->panCodigo.Caption());
    EXPECT_EQ(vb::Trim(f->perProduto.Code()), vb::Trim(c.code));
  }

  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(
      "Não foi possível realizar a chamada devido ao erro abaixo:\r\n\r\nFalha simulada no módulo.",
      ui::vbOK);
  f->cmdDescartavel.Click();
  ::unsetenv("COMPANION_SIM_MODE");
  EXPECT_EQ(f->perProduto.Code(), "");
}

// F6 presses the made-to-order button from the product field only (the button, without a
// movement type, says so); other keys and other fields open nothing.
TEST_F(QuendaItemEntryTest, F6InTheProductFieldPressesTheMadeToOrderButton) {
  for (const bool product_field : {true, false}) {
    SCOPED_TRACE(product_field ? "campo do produto" : "outro campo");
    auto f = open_quenda(2);
    f->Show();
    f->tabPedido_Orcamento.SetTab(1);
    f->cboTipoMovimento.SetListIndex(-1);
    (product_field ? static_cast<ui::Control&>(f->perProduto) : f->txtQty).SetFocus();
    host.clear_dialogs();
    if (product_field) host.answer("Informe o tipo de movimento primeiro.", ui::vbOK);
    f->user_key(ui::vbKeyF6);
    EXPECT_EQ(host.dialogs().size(), product_field ? 1u : 0u);
    f->user_key(ui::vbKeyF5);
    EXPECT_EQ(host.dialogs().size(), product_field ? 1u : 0u);
  }
}

}  // namespace
}  // namespace custom
