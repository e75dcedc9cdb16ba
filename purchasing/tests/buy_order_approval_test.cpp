// Approval of purchase orders: the state a save leaves, decisions by level, the ranges that
// say who may decide, and the notices to the buyer and the approvers.
#include "purchasing/buy_orders/buy_order_approval.h"

#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "purchasing/tests/buy_order_fixture.h"

namespace purchasing {
namespace {

class BuyOrderApprovalTest : public test::BuyOrderTest {
 protected:
  std::string events(const std::string& key) {
    return value(
               "SELECT string_agg(crmf_assunto || '|' || COALESCE(crmf_para_empl_fkey, '-') || '|'"
               " || crmf_prioridade || '|' || crmf_owner_cuse_fkey || '|' || crmf_dist_fkey || '|'"
               " || (SELECT count(*) FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = crmf_pkey),"
               " ';' ORDER BY crmf_assunto) FROM CRM_Follow_Up WHERE crmf_buyo_fkey = $1",
               {key})
        .text_or_empty();
  }
};

TEST_F(BuyOrderApprovalTest, SavingLeavesTheStateTheRulesGive) {
  struct Case {
    const char* name;
    bool approvers;
    int before;  // -1: a new order
    int after;
    const char* log;  // the decisions logged by the save
    bool reset_notice;
  };
  const Case cases[] = {
      {"new, no approver", false, -1, 1, "1:Aprovaçao Automática", false},
      {"new, approvers", true, -1, 2, "2:", false},
      {"approved, approvers", true, 1, 2, "2:", true},
      {"rejected, approvers", true, 0, 2, "2:", true},
      {"awaiting, approvers", true, 2, 2, "", false},
      {"approved, no approver", false, 1, 1, "1:Aprovaçao Automática", false},
      {"rejected, no approver", false, 0, 0, "", false},  // never re-approved by a save
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM Buy_Order_Approvers");
    Cls_Buy_Order order = new_order("800");
    order.Docu_numb = "N" + std::to_string(++n);
    if (c.before >= 0) {
      ASSERT_TRUE(order.Save_BuyOrder());
      conn().execute("UPDATE Buy_Order SET buyo_aprovacao = $1 WHERE buyo_pkey = $2;",
                     {c.before, order.Pkey});
      conn().execute("DELETE FROM QIX_Pedidos_Compra_Aprovacoes");
      Cls_Buy_Order again;
      again.Load_BuyOrder(order.Pkey);
      order = again;
    }
    if (c.approvers) approver("E9", "Zé Aprovador", 1, "5000", "9000");  // the total lies outside
    ASSERT_TRUE(order.Save_BuyOrder());
    EXPECT_EQ(order.Aprovacao, c.after);
    EXPECT_EQ(state_of(order.Pkey), c.after);
    EXPECT_EQ(log_of(order.Pkey), c.log);
    EXPECT_EQ(events(order.Pkey),
              c.reset_notice ? "VOQMARN 5.0: ATENÇÃO! Pedido " + order.Docu_numb +
                                   " já aprovado ou rejeitado pelo aprovador foi alterado!|E1|A|"
                                   "0000000000|01000001|0"
                             : "");
  }
}

TEST_F(BuyOrderApprovalTest, AnApprovalWaitsForTheHigherLevelsThatDecideTheTotal) {
  approver("E2", "Ana Nível Um", 1, "0", "10000");
  approver("E3", "Caio Nível Dois", 2, "0", "10000");
  approver("E4", "Davi Nível Três", 3, "0", "1000");  // his range misses 5,000.00
  const std::string key = save_new("5000");
  Cls_Buy_Order o;
  EXPECT_EQ(state_of(key), 2);
  EXPECT_EQ(o.Aprovar_Pedido(key, 1, "ok", "E2", "UE2"), 2);
  EXPECT_EQ(state_of(key), 2);
  EXPECT_EQ(o.Aprovar_Pedido(key, 1, "", "E3", "UE3"), 1);
  EXPECT_EQ(state_of(key), 1);
  EXPECT_EQ(o.Aprovar_Pedido(key, 0, "caro", "E2", "UE2"), 0);  // a rejection at any level
  EXPECT_EQ(log_of(key), "2:;1:ok;1:;0:caro");
  EXPECT_EQ(value("SELECT string_agg(pcapr_id::text, ',' ORDER BY pcapr_id) FROM"
                  " QIX_Pedidos_Compra_Aprovacoes")
                .to_text(),
            "1,2,3,4");

  // Installations where a top-level approval needs an earlier one logged.
  Session().Database = "kelova";
  const std::string second = save_new("5000");
  EXPECT_EQ(o.Aprovar_Pedido(second, 1, "", "E3", "UE3"), 2);
  EXPECT_EQ(o.Aprovar_Pedido(second, 1, "", "E3", "UE3"), 1);
}

TEST_F(BuyOrderApprovalTest, RangesSayWhoMayDecide) {
  approver("E2", "Bia", 1, "0", "1000", "BEATRIZ", "s1");
  approver("E3", "Ana", 2, "500", "2000", "ANALU", "s2");
  conn().execute("INSERT INTO VOQ_User (cuse_pkey, cuse_alia) VALUES ('NOEMP', 'SEM')");
  Cls_Buy_Order o;
  struct Case {
    const char* value;
    const char* names;
    bool bia, ana;
  };
  const Case cases[] = {
      {"0", "Bia", true, false},
      {"1000", "Ana\r\nBia", true, true},
      {"1000.009", "Ana\r\nBia", true, true},  // compared cut to cents
      {"2000", "Ana", false, true},
      {"2500", "", false, true},  // no range covers it: the highest level decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string names = "stale";
    EXPECT_EQ(o.Has_Approvers(*vb::Currency::parse(c.value), names), *c.names != '\0');
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(o.Can_Approve(*vb::Currency::parse(c.value), "UE2"), c.bia);
    EXPECT_EQ(o.Can_Approve(*vb::Currency::parse(c.value), "UE3"), c.ana);
    EXPECT_FALSE(o.Can_Approve(*vb::Currency::parse(c.value), "NOEMP"));
  }
}

TEST_F(BuyOrderApprovalTest, ApproversAreToldOfOrdersWaitingForThem) {
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'BUYO_ALERTA_APROVADORES'");
  approver("E1", "Bruno Comprador", 1, "0", "10000");  // the buyer approves too
  approver("E2", "Ana", 2, "0", "10000");
  conn().execute("UPDATE Employee SET empl_inet_mail = ' ana@x.com ' WHERE empl_pkey = 'E2'");
  const std::string key = save_new("100");
  EXPECT_EQ(events(key),
            "VOQMARN 5.0: ATENÇÃO! O Pedido 000001 aguarda a aprovação por um dos aprovadores!"
            "|-|A|0000000000|01000001|1");
  EXPECT_EQ(value("SELECT string_agg(crmp_name || '<' || crmp_mail || '>' || crmp_empl_fkey, ',')"
                  " FROM CRM_Follow_Up_Participantes")
                .to_text(),
            "Ana<ana@x.com>E2");
  EXPECT_EQ(value("SELECT crmf_memo FROM CRM_Follow_Up").to_text(),
            "O Pedido de Compra número 000001 entrou às 15/03/2024 10:00:00 na condição de "
            "AGUARDANDO APROVAÇÃO.\r\nEle seguirá bloqueado até que um dos aprovadores o "
            "autorize.\r\n\r\n** MENSAGEM GERADA AUTOMATICAMENTE PELO SISTEMA **");

  // A confirmed order that changes tells its buyer after the save.
  conn().execute("DELETE FROM CRM_Follow_Up");
  conn().execute("UPDATE Buy_Order SET buyo_confirmado_data = '2024-03-14'");
  Cls_Buy_Order o;
  o.Load_BuyOrder(key);
  ASSERT_TRUE(o.Save_BuyOrder());
  EXPECT_EQ(value("SELECT count(*) FROM CRM_Follow_Up WHERE crmf_assunto ="
                  " 'VOQMARN 5.0: ATENÇÃO! Pedido 000001 com recebimento confirmado pelo"
                  " fornecedor foi alterado!' AND crmf_para_empl_fkey = 'E1'")
                .to_long(),
            1);
  EXPECT_EQ(value("SELECT buyo_confirmado_data FROM Buy_Order").to_date(),
            vb::DateTime::from_parts(2024, 3, 14));
}

}  // namespace
}  // namespace purchasing
