-- The directives the product card asks for under its own form name: seeing the manual cost
-- composition, and locking the cost and summary tabs. Keys derived from the name, as the other
-- directives' are; a directive already listed gets the card's form name.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name,
       'frmProduct_New', name
FROM (VALUES
  ('VISUALIZAR COMPOSICAO MANUAL DE CUSTO'),
  ('BLOQUEAR ABA CUSTO'),
  ('BLOQUEAR ABA RESUMO')
) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
