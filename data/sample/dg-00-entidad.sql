-- The sample training entity: its general data, representative, one insertion
-- project (so the entity list can take it) and its training actions.
INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEDOMSOCIAL,
  DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEEMAILSOCIAL, DAGETFNOSOCIAL) VALUES
  ('G', 'G00654321', '000', 'Asociación Muestra de Formación', 'Formación', 'Calle Ejemplo 5', '48020',
  '48005', 'muestra@example.org', '944000050');
INSERT INTO TBBSREPR (REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE) VALUES
  ('G00654321', '000', '12345678', 'Ane Muestra');
-- The index rows as the load and the screens leave them: the grant the
-- programme tables hold (the insertion project's granted row, the training
-- actions' justification rows), and each training action's total cost and
-- justified amount as the cost screens store them (tr-00, tr-29).
INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, TIPOAC, SERVICIO,
  TIPO, ANIO, BSSUBV, BSGAST, BSJUS) VALUES
  ('G00654321', '000', 'IL', 1, 'FENDOR', 'Itinerario de inserción', 50, 0, 'LA', 'IL', '2005', 1000, NULL, NULL),
  ('G00654321', '000', 'GV', 1, 'GORVASTINA', 'Curso de soldadura', 51, 1, 'TR', 'GV', '2005', 12000, 1386.13, 1386.13 - 12000),
  ('G00654321', '000', 'GV', 2, 'GORVASTINA', 'Curso de electricidad con prácticas', 51, 2, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 3, 'GORVASTINA', 'Prácticas en empresas', 51, 3, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 4, 'GORVASTINA', 'Acción asesorada', 51, 4, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 5, 'GORVASTINA', 'Acción asesorada con formación complementaria', 51, 5, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 6, 'GORVASTINA', 'Seminarios de empleo', 51, 6, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 7, 'GORVASTINA', 'Publicaciones', 51, 7, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 8, 'GORVASTINA', 'Maquetas y modelos', 51, 8, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 9, 'GORVASTINA', 'Seminarios y publicaciones', 51, 9, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 10, 'GORVASTINA', 'Formación individual con prácticas', 51, 12, 'TR', 'GV', '2005', 12000, 0, -12000),
  ('G00654321', '000', 'GV', 11, 'GORVASTINA', 'Guía digital de recursos para el empleo', 51, 16, 'TR', 'GV', '2005', 12000, 0, -12000);
INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, BSPADNI,
  BSPALETR, BSPANOM, BSPAAPE1, BSPAAPE2, BSPASEXO, BSPAEDAD, BSPASILA, BSPAANOP, BSPATITU) VALUES
  ('G00654321', '000', 'GV', 51, 1, 0, '11111111', 'H', 'ANE', 'ETXEBERRIA', 'GOIKOETXEA', '2', 23, 'I', 2, '04'),
  ('G00654321', '000', 'GV', 51, 1, 0, '22222222', 'J', 'JON', 'ARRIETA', 'ZUBIA', '1', 45, 'D', 1, '08'),
  ('G00654321', '000', 'GV', 51, 2, 0, '33333333', 'P', 'MIREN', 'LASA', 'URRUTIA', '2', 31, 'I', 3, '06'),
  ('G00654321', '000', 'GV', 51, 10, 0, '44444444', 'A', 'IKER', 'GARMENDIA', 'OLANO', '1', 27, 'D', 1, '05');
-- The initial report of the seminars (action 6) is complete, as its screens
-- leave it once the seminars and the dissemination data are saved, so a
-- training submission can be generated at once.
UPDATE TBBSACCI SET OKES = -1, OKESTR = 'T', OKDA = -1
  WHERE NIF = 'G00654321' AND DISCRI = '000' AND SUBTIPO = 'GV' AND NUMEXP = 51 AND IDACCION = 6;
