-- The main window's toolbars and their buttons, one row each; maintained outside the program.
-- A toolbar's classification has 4 characters; a button's is its toolbar's, a "." and more
-- characters. Ascending classification orders the toolbars and the buttons of each.
CREATE TABLE VOQ_Toolbars (
  voqt_pkey citext PRIMARY KEY,           -- a button's rights are looked up under this key
  voqt_classificacao citext,
  voqt_toolbar_name citext,               -- the toolbar's name, or the button's caption
  voqt_icon_size integer,                 -- on a toolbar: its buttons' icon size, 16 or 32
  voqt_description citext,
  voqt_call_by_name citext,               -- the main window's command the button runs
  voqt_icon_name citext                   -- key in the menu image list; empty for none
);
CREATE INDEX voq_toolbars_classificacao ON VOQ_Toolbars (voqt_classificacao);
