// The product card's technical notes and attachments, grade and technical sheet, quotations,
// customer prices and service prices.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::Load_Anexos(const std::string& /*product_key*/) {}

std::string frmProduct_New::Extract_Anexo(const std::string& /*attachment_key*/) { return {}; }

void frmProduct_New::cmdAnexo_Adicionar_Click() {}

void frmProduct_New::cmdAnexo_Detalhes_Click() {}

void frmProduct_New::cmdAnexo_Remover_Click() {}

void frmProduct_New::cmdAnexo_Abrir_Click() {}

void frmProduct_New::cmdConfigurar_Click(int /*index*/) {}

void frmProduct_New::Load_Grades() {}

void frmProduct_New::Load_Grade_Pai(const std::string& /*product_key*/) {}

void frmProduct_New::Load_Ficha_Tecnica(const std::string& /*product_key*/) {}

void frmProduct_New::Load_Onde_Utilizado(const std::string& /*product_key*/) {}

void frmProduct_New::Setup_Quotation_Grid() {}

void frmProduct_New::Setup_Customer_Price_Grid() {}

void frmProduct_New::Setup_Services_Grid() {}

void frmProduct_New::Load_Quotations(const std::string& /*product_key*/) {}

void frmProduct_New::Load_Customer_Prices(const std::string& /*product_key*/) {}

void frmProduct_New::Load_Service_Prices(const std::string& /*product_key*/) {}

void frmProduct_New::cmdCotacao_Adicionar_Click() {}

void frmProduct_New::cmdCotacao_Detalhes_Click() {}

void frmProduct_New::cmdCotacao_Remover_Click() {}

void frmProduct_New::rptCotacoes_RowDblClick(ui::ReportRow& /*Row*/,
                                             ui::ReportRecordItem* /*Item*/) {}

void frmProduct_New::rptServicos_ValueChanging(ui::ReportRow& /*Row*/, ui::ReportColumn& /*Column*/,
                                               ui::ReportRecordItem& /*Item*/,
                                               vb::Variant& /*NewValue*/, bool& /*Cancel*/) {}

void frmProduct_New::Salvar_Precos_Servicos(const std::string& /*product_key*/) {}

void frmProduct_New::Save_Anexos(const std::string& /*product_key*/) {}

void frmProduct_New::Save_Quotations(const std::string& /*product_key*/) {}

}  // namespace products
