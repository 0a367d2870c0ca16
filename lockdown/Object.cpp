/*
 * Holds the global object lists and the base class's default behaviour, which mostly logs that a
 * subclass left a method undefined. Objects come from copying the prototype whose objectType
 * matches a type id, either one at a time for the editor or record by record from a level stream,
 * and are then appended to objectList. The reader keeps the current file and record number in
 * shared state, so that RefuseRecord, called from inside an object's Load, can log where it
 * happened and mark the record to be dropped. Deaths during a frame are queued by DestroyObject
 * and carried out by FreeDestroyedObjects.
 */
#include "lockdown/Object.h"

#include <istream>
#include <map>

#include "lockdown/Game.h"
#include "lockdown/Input.h"
#include "lockdown/Log.h"

namespace lockdown {

PtrList<Object> objectList;
PtrList<Object> prototypeList;
PtrList<Object> collidableList;
PtrList<Object> wallList;
PtrList<Object> enemyList;
PtrList<Object> controllableList;
PtrList<Object> terminalList;
PtrList<Object> doorList;

namespace {
// Objects marked by DestroyObject and waiting to be freed. The destructor also removes an object
// from here, so an object freed by some other path is not freed a second time at the end of the
// frame.
PtrList<Object> doomedList;

// The level record being read, for the complaints of its reader.
struct RecordInReading {
  std::string file;
  int number = 0;
  bool bRefused = false;
} reading;
}  // namespace

Object::~Object() {
  game.editor.Forget(this);
  objectList.Remove(this);
  doomedList.Remove(this);
}

Object* Object::MakeCopy() {
  LogMessage("MakeCopy() undefined");
  return nullptr;
}

void Object::Load(std::istream&) {}

void Object::Init() { LogMessage("Init function undefined"); }

void Object::Destroy() { LogMessage(Format("Destroy() undefined for objectType %i", objectType)); }

void Object::Update() {}

void Object::Draw() {}

double Object::Get(const char* name) {
  ReportUnknownVar(name);
  return 0.0;
}

void Object::Set(const char* name, double) { ReportUnknownVar(name); }

bool Object::PlaceOnTile(Object*) { return false; }

bool Object::Place() { return false; }

bool Object::IsPtIn(int, int) {
  LogMessage("IsPtIn undefined.");
  LogNumber(objectType);
  return false;
}

void Object::SetToMouse() {
  LogMessage(Format("SetToMouse() undefined for objectType %i", objectType));
}

void Object::Move(int, int) {
  LogMessage("Move() undefined.");
  LogNumber(objectType);
}

void Object::Save(std::ostream&) { LogMessage("Save() undefined."); }

// Leaves collidableList before Unregister runs, then deletes itself. The pointer is dangling after
// this call.
void Collidable::Destroy() {
  collidableList.Remove(this);
  Unregister();
  delete this;
}

void Collidable::Unregister() {}

void Collidable::CollideTest(Object*) { LogMessage("CollideTest undefined"); }

// The first prototype in the list with a matching id is used. An unknown id is logged, while a
// null MakeCopy (the base's) returns null without a further line here.
Object* NewObjectOfType(int type) {
  Object* prototype = nullptr;
  for (PtrList<Object>::Cursor c(prototypeList); !c.AtEnd(); c.Next())
    if (c.Current()->objectType == type) {
      prototype = c.Current();
      break;
    }
  if (!prototype) {
    LogMessage("Bad object type in NewObjectOfType()");
    return nullptr;
  }
  Object* object = prototype->MakeCopy();
  if (!object) return nullptr;
  // Only the editor makes objects by type.
  object->Init();
  object->SetToMouse();
  object->bInitialized = true;
  objectList.Append(object);
  return object;
}

bool ReadLevelObjects(std::istream& in) { return ReadLevelObjects(in, ""); }

// The record number counts every type read, including unknown ones. In "2 … 99 -1", record 1 is a
// type 2 object, record 2 is unknown id 99, and the -1 ends the records.
bool ReadLevelObjects(std::istream& in, const char* fileName) {
  reading.file = fileName ? fileName : "";
  reading.number = 0;
  // Each unknown id is logged once when first met; how often it came is told at the end, so
  // that a file of unknown records of a few ids does not flood the log with them in turn.
  std::map<int, long> unknownIds;
  int objects = 0;
  bool bWhole = true;
  while (!in.eof()) {
    int type;
    ++reading.number;
    if (!(in >> type)) {
      // Text where a number belongs (or a number beyond any type): the records end here.
      if (!in.eof())
        LogMessage(Format("Error: level %s record %d could not be read; the records end there",
                          reading.file.c_str(), reading.number));
      break;
    }
    if (type == -1) break;
    // The limit is tested only when another type other than -1 comes. A file of exactly
    // kMaxLevelObjects objects followed by -1 or the end therefore still returns true.
    if (objects == kMaxLevelObjects) {
      LogMessage(
          Format("Error: level %s holds more than %d objects; the rest of the file is not read",
                 reading.file.c_str(), kMaxLevelObjects));
      bWhole = false;
      break;
    }
    Object* prototype = nullptr;
    for (PtrList<Object>::Cursor c(prototypeList); !c.AtEnd(); c.Next())
      if (c.Current()->objectType == type) {
        prototype = c.Current();
        break;
      }
    if (!prototype) {
      // Only the first meeting of an id is logged here. If id 42 comes three times, the final loop
      // adds one line saying "came 2 more times".
      if (unknownIds[type]++ == 0) LogMessage(Format("Error: Unknown Object Type: %i", type));
      continue;
    }
    Object* object = prototype->MakeCopy();
    if (!object) continue;
    // Cleared before each Load so that a refusal cannot carry over from an earlier record. A
    // refused object is destroyed and is not counted toward the limit.
    reading.bRefused = false;
    object->Load(in);
    if (reading.bRefused) {
      object->Destroy();
      continue;
    }
    objectList.Append(object);
    ++objects;
    // An object whose read failed has already been appended and counted, so it stays in the level.
    if (in.fail()) {
      // The record ends early, in text or a number beyond its field: the records end there.
      if (!in.eof())
        LogMessage(Format("Error: level %s record %d could not be read; the records end there",
                          reading.file.c_str(), reading.number));
      break;
    }
  }
  for (const auto& unknown : unknownIds)
    if (unknown.second > 1)
      LogMessage(Format("Error: Unknown Object Type: %i came %ld more times", unknown.first,
                        unknown.second - 1));
  reading.file.clear();
  return bWhole;
}

void RefuseRecord(const std::string& why) {
  LogMessage(Format("Error: level %s record %d: %s; the record is left out", reading.file.c_str(),
                    reading.number, why.c_str()));
  reading.bRefused = true;
}

Object* FindObjectAt(Object* exclude) {
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
    Object* object = c.Current();
    // Returns the first live object in list order under the mouse, other than exclude.
    if (object != exclude && !object->bDestroyed && object->IsPtIn(input.x, input.y)) return object;
  }
  return nullptr;
}

void DestroyAllObjects() {
  for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) c.Current()->Destroy();
  // Objects whose class cannot destroy itself are still let go of.
  objectList.Clear();
  // Marked objects are dropped without being freed a second time.
  doomedList.Clear();
  collidableList.Clear();
  wallList.Clear();
  enemyList.Clear();
  controllableList.Clear();
  terminalList.Clear();
  doorList.Clear();
}

void DrawAllObjects() {
  // Layers are drawn from 0 to 3, so a higher layer draws over a lower one. An object whose
  // drawLayer lies outside 0..3 is never drawn.
  for (int layer = 0; layer <= 3; ++layer)
    for (PtrList<Object>::Cursor c(objectList); !c.AtEnd(); c.Next()) {
      Object* object = c.Current();
      if (object->drawLayer == layer && !object->bDestroyed) object->Draw();
    }
}

void ReportUnknownVar(const char* name) {
  LogMessage("Get/Set call for unkown var:");
  LogMessage(name ? name : "");
  LogMessage("");
}

void DestroyObject(Object* object) {
  // Null pointers and repeated calls are ignored, so each object is queued at most once.
  if (!object || object->bDestroyed) return;
  object->bDestroyed = true;
  doomedList.Append(object);
}

void FreeDestroyedObjects() {
  // Each object is taken from the front until the list is empty, so an object queued during
  // another's Destroy is freed in the same call.
  while (Object* object = doomedList.First()) {
    doomedList.Remove(object);
    object->Destroy();
  }
}

}  // namespace lockdown
