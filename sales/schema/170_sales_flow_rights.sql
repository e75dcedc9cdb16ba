-- The sales flow screen's directives, under its form name (the screen asks them by form), so an
-- administrator can give them: the three folder locks and the blocking rights of its order and
-- budget commands. Keys derived from the name, as the other directives' are; a directive
-- already listed gets the screen's form name.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name,
       'frmFluxoVendas_New', name
FROM (VALUES
  ('BLOQUEAR PASTA ORCAMENTO'),
  ('BLOQUEAR PASTA PEDIDO'),
  ('BLOQUEAR PASTA CRM'),
  ('PEDIDO: BLOQUEAR BOTÃO NOVO'),
  ('PEDIDO: BLOQUEAR BOTÃO EXCLUIR'),
  ('PEDIDO: BLOQUEAR BOTÃO CANCELAR'),
  ('PEDIDO: BLOQUEAR BOTÃO LIBERAR FATURAMENTO'),
  ('PEDIDO: BLOQUEAR BOTÃO FATURAMENTO DIRETO'),
  ('PEDIDO: BLOQUEAR BOTÃO GERAR PEDIDO COMPRA'),
  ('PEDIDO: BLOQUEAR BOTÃO GERAR FINANCEIRO'),
  ('ORÇAMENTO: BLOQUEAR BOTÃO EXCLUIR ORÇAMENTO')
) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
