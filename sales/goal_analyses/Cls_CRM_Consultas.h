// Cls_CRM_Consultas: the analyses of the sales flow screen's goals folder. Each member fills
// the goals grid with one analysis: the markup achieved per document (sales order, issued
// invoice or budget) or per seller against the seller's markup goal, with its position text,
// its footer totals and the footer markup of the totals. A member bound to a cost basis of 1
// first refreshes the average cost kept on the items. Keys, lists and dates reach SQL bound.
// Members keep nothing between calls; the out parameters give the grid's key columns.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace ui {
class ReportControl;
}

class Cls_CRM_Consultas {
 public:
  using Keys = std::vector<std::string>;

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
