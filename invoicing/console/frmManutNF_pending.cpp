// Stand-in bodies of the console's filter, queries, command states and note commands until
// their own files land; each goes away when its real body is written.
#include "invoicing/console/frmManutNF.h"

namespace invoicing {

ConsoleCondition frmManutNF::Montar_Filtro(bool, bool, bool, bool) { return {}; }
void frmManutNF::Consultar_Sintetico() {}
void frmManutNF::Consultar_Analitico() {}
void frmManutNF::Atualizar_Comandos() {}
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
