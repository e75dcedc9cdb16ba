-- Changing an order's balances directly, and moving its items to another reservation
-- warehouse, are rights of their own under the screens that do it.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, form, description
FROM (VALUES
  ('ALTERAR SALDOS DO PEDIDO', 'frmPedVenda_AlterItens',
   'Alterar diretamente as quantidades e cancelamentos dos itens de um pedido de venda'),
  ('ALTERAR ALMOXARIFADO DO PEDIDO', 'frmPedvenda_Almx',
   'Transferir os itens de um pedido de venda para outro almoxarifado de empenho')
) AS directive (name, form, description)
ON CONFLICT (fuse_pkey) DO NOTHING;
