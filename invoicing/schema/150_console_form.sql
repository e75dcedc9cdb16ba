-- The functions the invoice console's commands and cost columns are protected by, on the
-- console's form and menu entry. Keys derived from the name, as the other directives' are.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_menu,
                                   fuse_desc)
SELECT upper(md5('VOQ_Function_Security:frmManutNF:' || name)::uuid::text), name, 'frmManutNF',
       'mnuFaturamentoManutnf', name
FROM (VALUES
  ('DETALHAR NOTA FISCAL'),
  ('CANCELAR NOTA FISCAL'),
  ('EXCLUIR NOTA FISCAL'),
  ('REIMPRIMIR NOTA FISCAL'),
  ('DESPACHAR NOTA FISCAL'),
  ('OCULTAR COLUNAS DE CUSTO')
) AS directive (name)
ON CONFLICT (fuse_pkey) DO NOTHING;
