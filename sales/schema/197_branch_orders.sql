-- The directive that lets a user turn other branches' purchase orders into sales orders, or
-- reject them, in the buyer's database (the inter-branch order screen asks it by form).
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name,
       'frmGerar_PV_Interfilial', 'Gerar ou reprovar pedidos de venda interfiliais'
FROM (VALUES ('GERAR PEDIDO DE VENDA INTERFILIAL')) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
