-- The directives of the purchase information centre, under its form and its menu name, so an
-- administrator can give each tab and the product attributes. Keys derived from the form and
-- the name: the sales centre has directives of the same names under its own form.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_menu,
                                   fuse_desc)
SELECT upper(md5('VOQ_Function_Security:frmEstatistica_Compra:' || name)::uuid::text), name,
       'frmEstatistica_Compra', 'mnuStockEst', name
FROM (VALUES ('ATRIBUTOS PRODUTOS'), ('MOSTRAR PASTA PRODUTO'), ('MOSTRAR PASTA FORNECEDOR'),
             ('MOSTRAR PASTA COMPRAS'), ('MOSTRAR PASTA CONSULTAS')) AS directive (name)
ON CONFLICT (fuse_pkey) DO NOTHING;
