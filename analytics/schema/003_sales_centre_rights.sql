-- The directives of the sales information centre and of its two analysis windows, under the
-- form that asks each and the centre's menu name, so an administrator can give them. Keys
-- derived from the name, as the other directives' are; a directive already listed gets the
-- window's form and menu.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_menu,
                                   fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, form, 'mnuSellHistorico',
       name
FROM (VALUES
  ('frmEstatistica_Fat', 'MOSTRAR TODOS VENDEDORES'),
  ('frmEstatistica_Fat', 'MOSTRAR PASTA PRODUTO'),
  ('frmEstatistica_Fat', 'MOSTRAR PASTA CLIENTE'),
  ('frmEstatistica_Fat', 'MOSTRAR PASTA ORÇAMENTOS'),
  ('frmEstatistica_Fat', 'MOSTRAR PASTA FATURAMENTO'),
  ('frmEstatistica_Fat', 'PERMITIR ALTERAR PRODUTO'),
  ('frmEstatistica_Fat', 'PERMITIR ALTERAR CLIENTE'),
  ('frmEstatistica_Fat', 'IMPRIMIR FATURAMENTO GERAL'),
  ('frmEstatistica_Fat', 'IMPRIMIR GRAFICO DE FATURAMENTO GERAL'),
  ('frmEstatistica_Fat', 'MOSTRAR INFORMAÇÕES DE CUSTO'),
  ('frmEstatistica_Fat', 'ATRIBUTOS PRODUTOS'),
  ('frmProduct_Analise_VendasFat', 'IMPRIMIR PEDIDO VENDA POR PRODUTO'),
  ('frmProduct_Analise_VendasFat', 'IMPRIMIR NOTA DE SAÍDA POR PRODUTO'),
  ('frmProduct_Analise_VendasFat', 'IMPRIMIR GRÁFICO ORÇAMENTO POR PRODUTO'),
  ('frmProduct_Analise_VendasFat', 'IMPRIMIR GRÁFICO FATURAMENTO POR PRODUTO'),
  ('frmCustomer_Analise_VendasFat', 'IMPRIMIR PEDIDO VENDA POR CLIENTE'),
  ('frmCustomer_Analise_VendasFat', 'IMPRIMIR NOTA DE SAÍDA POR CLIENTE'),
  ('frmCustomer_Analise_VendasFat', 'IMPRIMIR GRÁFICO ORÇAMENTO POR CLIENTE'),
  ('frmCustomer_Analise_VendasFat', 'IMPRIMIR FATURAMENTO POR CLIENTE'),
  ('frmCustomer_Analise_VendasFat', 'IMPRIMIR GRÁFICO FATURAMENTO POR CLIENTE')
) AS directive (form, name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name,
  fuse_menu = EXCLUDED.fuse_menu;
