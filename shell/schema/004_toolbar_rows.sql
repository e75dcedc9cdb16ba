-- The toolbars of a new installation, unless it already has some. A button's key is the key of
-- the menu item that runs the same command, so the rights on that item enable the button.
INSERT INTO VOQ_Toolbars (voqt_pkey, voqt_classificacao, voqt_toolbar_name, voqt_icon_size,
  voqt_description, voqt_call_by_name, voqt_icon_name)
SELECT * FROM (VALUES
  ('TBR_0001', '0001', 'Principal', 32, '', '', ''),
  ('MNU_CADASTRO_CLIENTES', '0001.01', 'Clientes', NULL::integer, 'Cadastro de Clientes', 'CALL_Cadastro_Clientes', ''),
  ('MNU_CADASTRO_PRODUTOS', '0001.02', 'Produtos', NULL::integer, 'Cadastro de Produtos', 'CALL_Cadastro_Produtos', ''),
  ('MNU_VENDAS_FLUXO_VENDAS', '0001.03', 'Fluxo de Vendas', NULL::integer, 'Fluxo de Vendas', 'CALL_Vendas_Fluxo_Vendas', ''),
  ('MNU_VENDAS_FRENTE_LOJA', '0001.04', 'Frente de Loja', NULL::integer, 'Frente de Loja', 'CALL_Vendas_Frente_Loja', ''),
  ('MNU_FAT_PRINT_NF', '0001.05', 'Faturamento', NULL::integer, 'Faturamento', 'CALL_Fat_Print_NF', ''),
  ('MNU_FINANC_TITULOS', '0001.06', 'Manutenção de Títulos', NULL::integer, 'Manutenção de Títulos', 'CALL_Financ_Titulos', ''),
  ('MNU_ESTOQUE_KARDEX', '0001.07', 'Kardex', NULL::integer, 'Kardex', 'CALL_Estoque_Kardex', ''),
  ('TBR_0002', '0002', 'Sistema', 16, '', '', ''),
  ('MNU_CRM_LEMBRETES', '0002.01', 'Lembretes Pendentes', NULL::integer, 'Lembretes Pendentes', 'CALL_Crm_Lembretes', ''),
  ('MNU_USUARIO_ALTERAR_SENHA', '0002.02', 'Alterar Senha', NULL::integer, 'Alterar Senha', 'CALL_Usuario_Alterar_Senha', ''),
  ('MNU_LIBERACAO_ACESSO', '0002.03', 'Liberação de Acesso', NULL::integer, 'Liberação de Acesso', 'CALL_Liberacao_Acesso', ''),
  ('MNU_SAIR', '0002.04', 'Sair', NULL::integer, 'Sair', 'CALL_Sair', '')
) AS v (pkey, cls, name, icon_size, description, command, icon)
WHERE NOT EXISTS (SELECT 1 FROM VOQ_Toolbars);
