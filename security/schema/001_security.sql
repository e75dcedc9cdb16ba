-- Users, groups and memberships, the rights on menu items, the protected functions
-- (directives) and their grants, and the security events of authorisation requests.

-- One row per user. "#" and nine digits for the users the user form makes; "0000000000" is the
-- system's internal user. Both password columns hold a salted bcrypt hash of the password as it
-- is compared (its first 11 characters, trimmed, in upper case), never a text that can be
-- deciphered; cuse_pass_qix may still hold the older pass-phrase form until the next login.
CREATE TABLE VOQ_User (
  cuse_pkey citext PRIMARY KEY,
  cuse_ente citext,
  cuse_site citext,
  cuse_code citext,
  cuse_desc citext,
  cuse_alia citext,
  cuse_empl_fkey citext,
  cuse_pass text,
  cuse_pass_qix bytea,
  cuse_dbms_user citext,
  cuse_dbms_pass citext,
  cuse_leve integer DEFAULT 0,
  cuse_stat smallint NOT NULL DEFAULT 0,
  cuse_ente_wide smallint DEFAULT 0,
  cuse_marn_wide smallint DEFAULT 0,
  cuse_memo citext,
  cuse_direct_sell smallint,
  cuse_reopen_card smallint,
  cuse_expo_date timestamp,
  cuse_alternar_filial smallint NOT NULL DEFAULT 0,
  cuse_filial_default citext,
  cuse_exportacao_grid smallint NOT NULL DEFAULT 0,
  cuse_bom_dia smallint DEFAULT 0,
  cuse_bom_dia_vendas smallint DEFAULT 0,
  cuse_bom_dia_faturamento smallint DEFAULT 0,
  cuse_bom_dia_compras smallint DEFAULT 0,
  cuse_bom_dia_producao smallint DEFAULT 0,
  cuse_bom_dia_financeiro smallint DEFAULT 0,
  cuse_bom_dia_msg citext,
  cuse_bom_dia_msg_autor citext
);
-- The login finds the user by his login name: two users may never share one.
CREATE UNIQUE INDEX voq_user_alia ON VOQ_User (cuse_alia) WHERE cuse_alia <> '';
CREATE INDEX voq_user_code ON VOQ_User (cuse_code);

CREATE TABLE VOQ_Groups (
  cgrp_pkey citext PRIMARY KEY,
  cgrp_name citext,
  cgrp_desc citext,
  cgrp_upda_date timestamp,
  cgrp_inativo smallint NOT NULL DEFAULT 0,
  cgrp_mural citext
);

-- The foreign keys here and below are what refuses the delete of a user or group that rows
-- still point to.
CREATE TABLE VOQ_Users_Groups (
  cusg_cgrp_fkey citext NOT NULL REFERENCES VOQ_Groups (cgrp_pkey),
  cusg_cuse_fkey citext NOT NULL REFERENCES VOQ_User (cuse_pkey),
  PRIMARY KEY (cusg_cuse_fkey, cusg_cgrp_fkey)
);
CREATE INDEX voq_users_groups_group ON VOQ_Users_Groups (cusg_cgrp_fkey);

-- One row per owner (a user or a group, never both) and menu item. A row may outlive its menu
-- item: the checks join on the item, so such a row gives no right.
CREATE TABLE VOQ_Rights (
  voqr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  voqr_cuse_fkey citext REFERENCES VOQ_User (cuse_pkey),
  voqr_cgrp_fkey citext REFERENCES VOQ_Groups (cgrp_pkey),
  voqr_modulo citext,
  voqr_msch_fkey citext,
  voqr_tag citext,
  voqr_form_name_cadastro citext,
  CHECK ((voqr_cuse_fkey IS NULL) <> (voqr_cgrp_fkey IS NULL))
);
CREATE INDEX voq_rights_user ON VOQ_Rights (voqr_cuse_fkey, voqr_form_name_cadastro);
CREATE INDEX voq_rights_group ON VOQ_Rights (voqr_cgrp_fkey, voqr_form_name_cadastro);

-- The older rights per control; read only.
CREATE TABLE VOQ_DetailedRight (
  deri_fkey citext,
  deri_modu citext,
  deri_form_name citext,
  deri_menu_name citext,
  deri_righ_tag citext
);
CREATE INDEX voq_detailedright_user ON VOQ_DetailedRight (deri_fkey, deri_modu);

CREATE TABLE VOQ_Function_Security (
  fuse_pkey citext PRIMARY KEY,
  fuse_function_name citext NOT NULL,
  fuse_form_name citext,
  fuse_menu citext,
  fuse_desc citext,
  fuse_msch_fkey citext,
  fuse_modulo_coletor smallint NOT NULL DEFAULT 0
);
CREATE INDEX voq_function_security_name ON VOQ_Function_Security (fuse_function_name);

-- A grant of a directive to a user; groups never hold directives.
CREATE TABLE VOQ_Function_Security_User (
  fscu_cuse_fkey citext NOT NULL REFERENCES VOQ_User (cuse_pkey),
  fscu_fuse_fkey citext NOT NULL REFERENCES VOQ_Function_Security (fuse_pkey)
);
CREATE INDEX voq_function_security_user_key
  ON VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey);

-- Authorisation requests: waiting (seev_access 0) until released (1) here or at another
-- workstation. The requester may be a user that is gone: the lists join and skip such rows.
CREATE TABLE Security_Events (
  seev_pkey citext PRIMARY KEY,
  seev_docu_numb citext,
  seev_access smallint NOT NULL DEFAULT 0,
  seev_cuse_request citext,
  seev_cuse_access citext,
  seev_regi_date timestamp,
  seev_vivi_fkey citext,
  seev_comp_name citext,
  seev_memo citext,
  seev_access_date timestamp,
  seev_comp_name_access citext
);
CREATE INDEX security_events_waiting ON Security_Events (seev_access, seev_comp_name);
CREATE INDEX security_events_order ON Security_Events (seev_vivi_fkey, seev_access_date);

CREATE TABLE Security_Events_Item (
  sevi_pkey citext PRIMARY KEY DEFAULT NEWID(),
  sevi_seev_fkey citext NOT NULL REFERENCES Security_Events (seev_pkey) ON DELETE CASCADE,
  sevi_desc citext,
  sevi_function_name citext
);
CREATE INDEX security_events_item_event ON Security_Events_Item (sevi_seev_fkey);

-- The internal user: the owner of what the system records by itself. It has no login name and
-- no password, so nobody can sign in as it.
INSERT INTO VOQ_User (cuse_pkey, cuse_ente, cuse_site, cuse_code, cuse_desc, cuse_alia,
                      cuse_leve, cuse_stat)
VALUES ('0000000000', '01', '001', '', 'SISTEMA', NULL, 0, 0);

-- The directives the program asks for by name. Their keys are GUIDs derived from the name, the
-- same in every database; the areas that check one under a form or menu name fill those in.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, name
FROM (VALUES
  ('ALTERAR A LISTA DE PREÇO NA COTAÇÃO/PEDIDO DE VENDA'),
  ('ALTERAR DESPACHO'),
  ('ATRIBUTOS PRODUTOS'),
  ('BLOQUEAR BOTÃO ALTERAR'),
  ('BLOQUEAR BOTÃO CANCELAR'),
  ('BLOQUEAR BOTÃO CONFIRMAR'),
  ('BLOQUEAR BOTÃO EXCLUIR'),
  ('BLOQUEAR BOTÃO IMPRIMIR'),
  ('BLOQUEAR BOTÃO NACIONALIZAR'),
  ('BLOQUEAR BOTÃO NOVO'),
  ('BLOQUEAR CONTAS A PAGAR'),
  ('BLOQUEAR CONTAS A RECEBER'),
  ('BLOQUEAR IMPRESSAO COM VALORES'),
  ('BLOQUEAR PASTA CRM'),
  ('BLOQUEAR PASTA ORCAMENTO'),
  ('BLOQUEAR PASTA PEDIDO'),
  ('CANCELAR LIBERACAO PEDIDO'),
  ('CANCELAR NOTA FISCAL'),
  ('DESPACHAR NOTA FISCAL'),
  ('DETALHAR NOTA FISCAL'),
  ('DETALHAR OS'),
  ('EMPENHAR OS'),
  ('EXCLUIR NOTA FISCAL'),
  ('EXCLUIR OS'),
  ('GERAR FATURAMENTO'),
  ('GERAR REMESSA'),
  ('IMPRIMIR FATURAMENTO GERAL'),
  ('IMPRIMIR FATURAMENTO POR CLIENTE'),
  ('IMPRIMIR GRAFICO DE FATURAMENTO GERAL'),
  ('IMPRIMIR GRÁFICO FATURAMENTO POR CLIENTE'),
  ('IMPRIMIR GRÁFICO FATURAMENTO POR PRODUTO'),
  ('IMPRIMIR GRÁFICO ORÇAMENTO POR CLIENTE'),
  ('IMPRIMIR GRÁFICO ORÇAMENTO POR PRODUTO'),
  ('IMPRIMIR NOTA DE SAÍDA POR CLIENTE'),
  ('IMPRIMIR NOTA DE SAÍDA POR PRODUTO'),
  ('IMPRIMIR PEDIDO VENDA POR CLIENTE'),
  ('LIBERA ABA FATURAMENTO'),
  ('LIBERAR BOTÃO RATEAR DESCONTO'),
  ('LIBERAR PEDIDO'),
  ('MOSTRAR INFORMAÇÕES DE CUSTO'),
  ('MOSTRAR PASTA CLIENTE'),
  ('MOSTRAR PASTA COMPRAS'),
  ('MOSTRAR PASTA CONSULTAS'),
  ('MOSTRAR PASTA FATURAMENTO'),
  ('MOSTRAR PASTA FORNECEDOR'),
  ('MOSTRAR PASTA ORÇAMENTOS'),
  ('MOSTRAR PASTA PRODUTO'),
  ('MOSTRAR TODOS VENDEDORES'),
  ('OBS INTERNA PEDIDO'),
  ('OBS NOTA FISCAL'),
  ('OCULTAR COLUNAS DE CUSTO'),
  ('PEDIDO: BLOQUEAR BOTÃO NOVO'),
  ('PERMITE INSERIR PERGUNTAS'),
  ('PERMITIR ALTERAR CLIENTE'),
  ('PERMITIR ALTERAR PRODUTO'),
  ('PERMITIR CANCELAMENTO'),
  ('PERMITIR EDIÇÃO DE REGISTRO'),
  ('PERMITIR EDIÇÃO DIRETA NO GRID'),
  ('PERMITIR EDIÇÃO DIRETA NO GRID - COMPONENTES'),
  ('PERMITIR EDIÇÃO DIRETA NO GRID - SINTÉTICO'),
  ('PODE EXCLUIR PROGRAMAÇÃO DE PRODUÇÃO'),
  ('REIMPRIMIR NOTA FISCAL')
) AS directive (name);
