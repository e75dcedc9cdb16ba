// Stand-ins for the commands still being written in this branch.
#include "invoicing/console/frmManutNF.h"

namespace invoicing {

void frmManutNF::Gerar_NF_Cupom_Fiscal(const std::string&) {}
void frmManutNF::Gerar_NF_Retorno(const std::string&) {}
void frmManutNF::Gerar_NF_Referenciada() {}
void frmManutNF::Salvar_XML_NFe() {}
void frmManutNF::Salvar_PDF_DANFE() {}
void frmManutNF::Alterar_Tipo_Nota() {}
void frmManutNF::Atribuir_Saida_Real() {}
void frmManutNF::Enviar_NFe_Email(const std::string&) {}
void frmManutNF::Gerar_Ultimo_Faturamento() {}

}  // namespace invoicing
