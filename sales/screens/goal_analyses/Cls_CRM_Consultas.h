// Cls_CRM_Consultas: the analyses of the sales flow screen's goals folder. Each member fills
// the goals grid with one analysis: sales or net billing per seller and month against the
// monthly goals; the markup achieved per document (sales order, issued invoice or budget), per
// item or per seller against the seller's markup goal, with its position text, its footer
// totals and the footer markup of the totals; sales per seller against the three custom
// goals; sales per customer against the customer's ten goals. A member bound to a cost basis
// of 1 first refreshes the average cost kept on the items. Keys, lists, dates and the year
// reach SQL bound. Members keep nothing between calls; the out parameters give the grid's key
// columns. A member refused for its settings raises Refused before it touches the grid.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace ui {
class ReportControl;
}

class Cls_CRM_Consultas {
 public:
  using Keys = std::vector<std::string>;

  // The analysis cannot run as the settings stand; what() is the message for the user.
  class Refused : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // `sAno` the year, four digits.
  void Meta_Venda_Vendedor_Sintetico_Mensal(ui::ReportControl& objReport,
                                            const std::string& sSell_Pkey, const std::string& sAno,
                                            bool bApenas_Vendedor_Meta);
  void Meta_Faturamento_Vendedor_Sintetico_Mensal(ui::ReportControl& objReport,
                                                  const std::string& sSell_Pkey,
                                                  const std::string& sAno,
                                                  bool bApenas_Vendedor_Meta);

  // Refused when a goal name ("SELLER_META_n_NOME") is empty or names repeat.
  void Meta_Venda_Vendedor_Sintetico_Personalizado(ui::ReportControl& objReport,
                                                   const std::string& sSell_Pkey,
                                                   const vb::DateTime& dData_Inicial,
                                                   const vb::DateTime& dData_Final,
                                                   bool bApenas_Vendedor_Meta);
  // Refused when the goal names ("CUSTOMER_META_n_NOME") repeat a caption.
  void Meta_Venda_Cliente_Sintetico(ui::ReportControl& objReport, const std::string& sSell_Pkey,
                                    const vb::DateTime& dData_Inicial,
                                    const vb::DateTime& dData_Final, bool bApenas_Cliente_Meta,
                                    short& iRET_Col_Cust_Pkey, const std::string& sRamo_Pkey);

  void Meta_MarkUp_PV_Por_Pedido_Sintetico(ui::ReportControl& objReport,
                                           const std::string& sSell_Pkey,
                                           const vb::DateTime& dData_Inicial,
                                           const vb::DateTime& dData_Final,
                                           bool bApenas_Vendedor_Meta, short& iRET_Col_Cust_Pkey);
  void Meta_MarkUp_FAT_Por_Nota_Sintetico(ui::ReportControl& objReport,
                                          const std::string& sSell_Pkey,
                                          const vb::DateTime& dData_Inicial,
                                          const vb::DateTime& dData_Final,
                                          bool bApenas_Vendedor_Meta, int eTipoCusto,
                                          const Keys& sCust_Pkey, const Keys& sPobe_Pkey,
                                          short& iRET_Col_Cust_Pkey, short& iRET_Col_Fiou_Pkey);
  void Meta_MarkUp_ORC_Por_Orcamento_Sintetico(ui::ReportControl& objReport,
                                               const std::string& sSell_Pkey,
                                               const vb::DateTime& dData_Inicial,
                                               const vb::DateTime& dData_Final,
                                               bool bApenas_Vendedor_Meta, int eTipoCusto,
                                               short& iRET_Col_Cust_Pkey);

  void Meta_MarkUp_PV_Por_Pedido_Analitico(ui::ReportControl& objReport,
                                           const std::string& sSell_Pkey,
                                           const vb::DateTime& dData_Inicial,
                                           const vb::DateTime& dData_Final,
                                           bool bApenas_Vendedor_Meta, const Keys& sFact_Pkey,
                                           short& iRET_Col_Prod_Pkey, short& iRET_Col_Cust_Pkey);
  void Meta_MarkUp_FAT_Por_Nota_Analitico(ui::ReportControl& objReport,
                                          const std::string& sSell_Pkey,
                                          const vb::DateTime& dData_Inicial,
                                          const vb::DateTime& dData_Final,
                                          bool bApenas_Vendedor_Meta, int eTipoCusto,
                                          const Keys& sFact_Pkey, const Keys& sCust_Pkey,
                                          const Keys& sPobe_Pkey, short& iRET_Col_Prod_Pkey,
                                          short& iRET_Col_Cust_Pkey, short& iRET_Col_Fiou_Pkey);
  void Meta_MarkUp_ORC_Por_Orcamento_Analitico(ui::ReportControl& objReport,
                                               const std::string& sSell_Pkey,
                                               const vb::DateTime& dData_Inicial,
                                               const vb::DateTime& dData_Final,
                                               bool bApenas_Vendedor_Meta, int eTipoCusto,
                                               const Keys& sFact_Pkey, short& iRET_Col_Prod_Pkey,
                                               short& iRET_Col_Cust_Pkey);

  void Meta_MarkUp_PV_Por_Vendedor(ui::ReportControl& objReport, const std::string& sSell_Pkey,
                                   const vb::DateTime& dData_Inicial,
                                   const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta);
  void Meta_MarkUp_FAT_Por_Vendedor(ui::ReportControl& objReport, const std::string& sSell_Pkey,
                                    const vb::DateTime& dData_Inicial,
                                    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta,
                                    int eTipoCusto, const Keys& sCust_Pkey, const Keys& sPobe_Pkey);
  void Meta_MarkUp_ORC_Por_Vendedor(ui::ReportControl& objReport, const std::string& sSell_Pkey,
                                    const vb::DateTime& dData_Inicial,
                                    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta,
                                    int eTipoCusto);
};
