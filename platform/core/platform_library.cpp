// libplatform is made of the module archives; this file only gives the target a source.
