-- The main window's menu tree, one row per item; its rows are maintained outside the program.
-- A top-level item's classification has 4 characters and each level below adds 5 to its
-- parent's; ascending classification is the order of the items at every level.
CREATE TABLE VOQ_Menu_Schema (
  msch_pkey citext PRIMARY KEY,
  msch_classificacao citext,
  msch_id_aleatorio integer UNIQUE,       -- the id of the item's control in the menu
  msch_menu_name citext,                  -- caption
  msch_call_by_name citext,               -- the main window's command procedure it runs
  msch_description citext,                -- status-bar text and dispatch failure text
  msch_icon_name citext,                  -- key in the menu image list; empty for none
  msch_show_description boolean NOT NULL DEFAULT false,
  msch_start_group_before boolean NOT NULL DEFAULT false,
  msch_form_name_cadastro citext          -- the form whose rights this item carries
);
CREATE INDEX voq_menu_schema_classificacao ON VOQ_Menu_Schema (msch_classificacao);
