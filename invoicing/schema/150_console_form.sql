-- The security directives the invoice console asks under its form and menu names: the ones the
-- security schema lists get the console's form and menu, so each directive stays one row.
UPDATE VOQ_Function_Security
SET fuse_form_name = 'frmManutNF', fuse_menu = 'mnuFaturamentoManutnf'
WHERE fuse_function_name IN ('DETALHAR NOTA FISCAL', 'CANCELAR NOTA FISCAL', 'EXCLUIR NOTA FISCAL',
                             'REIMPRIMIR NOTA FISCAL', 'DESPACHAR NOTA FISCAL',
                             'OCULTAR COLUNAS DE CUSTO')
  AND fuse_form_name IS NULL;
