// The compositor's model: pictures, buffers and sprites behind handles, z-order, attributes,
// attach-to-window and hit testing.
#include "qel/compositor/QelOffScreenBuffer.h"

#include <algorithm>
#include <cstring>

#include "qel/platform/TextAudit.h"

// The main buffer has to come first: GetSystemColorType reads the colour type of its picture, and
// AddPicture and SetChildBufferSize build on that. CreateBuffer itself does not ask for the type,
// so it can run before the main picture is set up.
QelOffScreenBuffer::QelOffScreenBuffer() {
    mainHandle = CreateBuffer();
    OffScrBuf* main = MainBuf();
    main->picture.pic.Reset(QelPicBlock::Color8, ScreenWidth, ScreenHeight);
    main->visibleRect = QelRect(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    main->visible = 0;
    for (int i = 0; i < 256; ++i) {
        // Entries 10 to 245 become a grey ramp whose level is the index, so entry 100 is (100,
        // 100, 100). The ten entries at each end stay black and carry a different last byte.
        bool grey = i >= 10 && i <= 245;
        auto level = static_cast<unsigned char>(grey ? i : 0);
        palette[i] = {level, level, level, static_cast<unsigned char>(grey ? 1 : 4)};
        paletteObject[i] = {level, level, level, static_cast<unsigned char>(grey ? 1 : 0)};
        colourTable[i] = palette[i];
    }
}

QelOffScreenBuffer::~QelOffScreenBuffer() {
    qel::platform::DropTextAuditSource(this);
    DestroyOSDependent();
}

QelPicBlock::ColorType QelOffScreenBuffer::GetSystemColorType() const { return MainBuf()->picture.pic.GetType(); }

// ---------------------------------------------------------------- handles

QelGuider QelOffScreenBuffer::HandleOf(QelSprite* sprite) {
    // A handle is the id plus the raw address. It owns nothing, so holding one does not keep the
    // object alive.
    QelGuider g;
    g.id = sprite->id;
    g.object = sprite;
    return g;
}

QelGuider QelOffScreenBuffer::HandleOf(OffScrBuf* buffer) {
    QelGuider g;
    g.id = buffer->id;
    g.object = buffer;
    return g;
}

QelGuider QelOffScreenBuffer::HandleOf(PicRecord* record) {
    QelGuider g;
    g.id = record->id;
    g.object = record;
    return g;
}

// Compares addresses with the live buffers and never reads through the handle, so a handle to a
// removed buffer can be passed in.
QelOffScreenBuffer::OffScrBuf* QelOffScreenBuffer::FindBuffer(const QelGuider& buffer) const {
    if (!buffer.object) return nullptr;
    for (const auto& b : buffers) {
        if (b.get() == buffer.object) return b.get();
    }
    return nullptr;
}

QelOffScreenBuffer::OffScrBuf* QelOffScreenBuffer::FindBufferByPicture(const QelPicBlock* pic) const {
    for (const auto& b : buffers) {
        if (&b->picture.pic == pic) return b.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- pictures

QelOffScreenBuffer::PicRecord* QelOffScreenBuffer::AddPicture() {
    // Each record is allocated on its own, so the addresses held by handles and sprites stay valid
    // when the vector grows. The picture starts at 0 by 0 in the main buffer's colour type.
    auto record = std::make_unique<PicRecord>();
    record->id = nextPicId++;
    record->pic.Reset(GetSystemColorType(), 0, 0);
    pictures.push_back(std::move(record));
    return pictures.back().get();
}

// Both address and id must match, because a new record may land at the address of a freed one but
// gets a new id. Loose pictures and the pictures inside buffers draw ids from one counter, so both
// lists can be searched the same way.
QelOffScreenBuffer::PicRecord* QelOffScreenBuffer::LivePicture(const QelGuider& picture) const {
    if (!picture.object) return nullptr;
    for (const auto& r : pictures) {
        if (r.get() == picture.object && r->id == picture.id) return r.get();
    }
    for (const auto& b : buffers) {
        if (&b->picture == picture.object && b->picture.id == picture.id) return &b->picture;
    }
    return nullptr;
}

QelGuider QelOffScreenBuffer::CreateNewPic() { return HandleOf(AddPicture()); }

// The outcome of the load is not looked at: the caller gets a handle to a new record either way.
// The other loading overloads work alike.
QelGuider QelOffScreenBuffer::CreatePic(QelPicGroup& group, const char* name) {
    PicRecord* record = AddPicture();
    group.LoadPicture(&record->pic, name);
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePic(QelPicGroup& group, const QelString& name) {
    return CreatePic(group, static_cast<const char*>(name));
}

QelGuider QelOffScreenBuffer::CreatePic(QelPicGroup& group, long position) {
    PicRecord* record = AddPicture();
    group.LoadPicture(&record->pic, position);
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePic(const QelString& typeName, QelFile& file) {
    PicRecord* record = AddPicture();
    record->pic.Load(typeName, file);
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePic(const QelString& typeName, QelFile& file, long offset, unsigned origin,
                                        char direction) {
    file.Seek(offset, origin, direction);
    return CreatePic(typeName, file);
}

QelGuider QelOffScreenBuffer::CreatePic(QelFile& file) {
    PicRecord* record = AddPicture();
    record->pic.Load(file);
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePic(QelFile& file, long offset, unsigned origin, char direction) {
    file.Seek(offset, origin, direction);
    return CreatePic(file);
}

QelGuider QelOffScreenBuffer::CreatePic(const QelGuider& picture) {
    // The source pointer stays good across AddPicture, which moves only the owning pointers. A
    // null handle yields an empty picture rather than a null handle; the cut, zoom, rotate and
    // transparent variants below follow the same pattern.
    const QelPicBlock* source = GetPicBlockPtr(picture);
    PicRecord* record = AddPicture();
    if (source) record->pic = *source;
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePic(const QelGuider& picture, long left, long top, long right, long bottom) {
    const QelPicBlock* source = GetPicBlockPtr(picture);
    PicRecord* record = AddPicture();
    if (source) record->pic.Copy(*source, left, top, right, bottom);
    return HandleOf(record);
}

// The main buffer's picture sits in a PicRecord like any other, so a handle to it can go through
// the ordinary CreatePic.
QelGuider QelOffScreenBuffer::CreatePicFromScreen() { return CreatePic(HandleOf(&MainBuf()->picture)); }

QelGuider QelOffScreenBuffer::CreatePicFromScreen(long left, long top, long right, long bottom) {
    return CreatePic(HandleOf(&MainBuf()->picture), left, top, right, bottom);
}

QelGuider QelOffScreenBuffer::CreatePicFromScreen(const QelRect& rect) {
    return CreatePicFromScreen(rect.left, rect.top, rect.right, rect.bottom);
}

// An unknown buffer still gives a handle, to an empty picture.
QelGuider QelOffScreenBuffer::CreatePicFromChild(const QelGuider& buffer) {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? CreatePic(HandleOf(&b->picture)) : CreatePic(QelGuider());
}

QelGuider QelOffScreenBuffer::CreatePicFromChild(const QelGuider& buffer, long left, long top, long right,
                                                 long bottom) {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? CreatePic(HandleOf(&b->picture), left, top, right, bottom) : CreatePic(QelGuider());
}

QelGuider QelOffScreenBuffer::CreatePicFromChild(const QelGuider& buffer, const QelRect& rect) {
    return CreatePicFromChild(buffer, rect.left, rect.top, rect.right, rect.bottom);
}

QelGuider QelOffScreenBuffer::CreatePicZoom(const QelGuider& picture, long width, long height) {
    const QelPicBlock* source = GetPicBlockPtr(picture);
    PicRecord* record = AddPicture();
    if (source) record->pic.CreateZoom(*source, width, height);
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePicRotate(const QelGuider& picture, double angle) {
    const QelPicBlock* source = GetPicBlockPtr(picture);
    PicRecord* record = AddPicture();
    if (source) record->pic.CreateRotate(*source, angle);
    return HandleOf(record);
}

QelGuider QelOffScreenBuffer::CreatePicTransparent(const QelGuider& picture, double ratio) {
    const QelPicBlock* source = GetPicBlockPtr(picture);
    PicRecord* record = AddPicture();
    if (source) record->pic.CreateTransparent(*source, ratio);
    return HandleOf(record);
}

// Searches the loose pictures only, so a buffer's own picture cannot be removed this way. A
// picture still used by a sprite is refused, since the sprite points into the record. Only the
// handle passed in is nulled; other copies of it go stale.
bool QelOffScreenBuffer::RemovePic(QelGuider& picture) {
    if (!picture.object) return false;
    auto it = std::find_if(pictures.begin(), pictures.end(),
                           [&](const auto& r) { return r.get() == picture.object; });
    if (it == pictures.end() || (*it)->useCount != 0) return false;
    pictures.erase(it);
    picture.Reset();
    return true;
}

// The handle must be null or name a living picture: its address is used as it stands, without the
// search that LivePicture does.
QelPicBlock* QelOffScreenBuffer::GetPicBlockPtr(const QelGuider& picture) const {
    return picture.object ? &static_cast<PicRecord*>(picture.object)->pic : nullptr;
}

long QelOffScreenBuffer::GetPicWidth(const QelGuider& picture) const {
    const QelPicBlock* pic = GetPicBlockPtr(picture);
    return pic ? pic->GetWidth() : 0;
}

long QelOffScreenBuffer::GetPicHeight(const QelGuider& picture) const {
    const QelPicBlock* pic = GetPicBlockPtr(picture);
    return pic ? pic->GetHeight() : 0;
}

void QelOffScreenBuffer::RestartSystem() {
    NoteUnseenSprites();
    pictures.clear();
    MarkAllStale();
}

// ---------------------------------------------------------------- buffers

QelGuider QelOffScreenBuffer::CreateBuffer() {
    // The picture inside the buffer takes its id from the counter of the loose pictures, which
    // LivePicture relies on. Its use count starts at 1 on behalf of the buffer, before any sprite
    // shows it.
    auto buffer = std::make_unique<OffScrBuf>();
    buffer->id = nextBufferId++;
    buffer->picture.id = nextPicId++;
    buffer->picture.useCount = 1;
    buffers.push_back(std::move(buffer));
    return HandleOf(buffers.back().get());
}

// A child is a buffer of its own plus a sprite in the main buffer that shows the buffer's picture.
// Moving, hiding or masking the child acts on that sprite, and the Child mark keeps SwapPicture
// from giving it another picture.
QelGuider QelOffScreenBuffer::CreateChild() {
    QelGuider handle = CreateBuffer();
    OffScrBuf* buffer = FindBuffer(handle);
    buffer->sprite = InsertSprite(MainBuf(), HandleOf(&buffer->picture), ChildZ);
    SpriteOf(buffer->sprite)->Child = 1;
    return handle;
}

QelGuider QelOffScreenBuffer::CreateChild(long width, long height) {
    QelGuider handle = CreateChild();
    SetChildBufferSize(handle, width, height);
    // Assigned field by field: a zero size gives left/top -1 and right/bottom 0, not normalised.
    QelRect rect;
    // A size of 320 by 200 gives the inclusive rectangle 0, 0, 319, 199.
    rect.left = width == 0 ? -1 : 0;
    rect.top = height == 0 ? -1 : 0;
    rect.right = static_cast<int32_t>(width == 0 ? 0 : width - 1);
    rect.bottom = static_cast<int32_t>(height == 0 ? 0 : height - 1);
    SetChildVisibleRect(handle, rect);
    return handle;
}

bool QelOffScreenBuffer::RemoveChild(QelGuider& buffer) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b || b == MainBuf()) return false;
    // Taken apart in order: first the sprite in the main buffer that shows this picture, then the
    // buffer's own sprites, then its effect, and the buffer itself last, because b points into it
    // until then.
    MarkAllStale();
    if (b->sprite.object) RemoveSpriteFrom(MainBuf(), b->sprite);
    // Each sprite goes through RemoveSpriteFrom instead of a plain clear, so that use counts drop,
    // owned pictures are freed and the nearest table and text records forget it.
    while (!b->sprites.empty()) {
        QelGuider s = HandleOf(b->sprites.back().get());
        RemoveSpriteFrom(b, s);
    }
    if (b->effect != SpecialEffect::None) --runningEffects;
    // A mosaic's snapshot belongs to the effect; a random picture's source does not.
    bool mosaic = b->effect == SpecialEffect::MosiacIn || b->effect == SpecialEffect::MosiacOut;
    // LivePicture is asked first because the snapshot may already have been removed elsewhere.
    if (mosaic && LivePicture(b->effectPic)) RemovePic(b->effectPic);
    // b dangles after this line.
    buffers.erase(std::find_if(buffers.begin(), buffers.end(), [&](const auto& p) { return p.get() == b; }));
    buffer.Reset();
    return true;
}

bool QelOffScreenBuffer::IsChildExist(const QelGuider& buffer) const { return FindBuffer(buffer) != nullptr; }

bool QelOffScreenBuffer::MoveChild(const QelGuider& buffer, long x, long y) {
    OffScrBuf* b = FindBuffer(buffer);
    QelSprite* s = b ? SpriteOf(b->sprite) : nullptr;
    if (!s) return false;
    MarkAllStale();  // what the child shows moves with it
    // The old position is kept in lastX and lastY before it is overwritten.
    s->lastX = s->x;
    s->lastY = s->y;
    s->x = static_cast<int32_t>(x);
    s->y = static_cast<int32_t>(y);
    return true;
}

// Moves the shown window over the buffer and carries attached sprites along, so they keep their
// place within the window. If left goes from 0 to 50, an attached sprite at x 10 moves to 60. Only
// the top left corner counts: a new size with the same corner shifts nothing.
bool QelOffScreenBuffer::MoveVisibleRect(OffScrBuf* buffer, const QelRect& rect) {
    if (!buffer) return false;
    long dx = static_cast<long>(rect.left) - buffer->visibleRect.left;
    long dy = static_cast<long>(rect.top) - buffer->visibleRect.top;
    buffer->visibleRect = rect;
    if (buffer == MainBuf()) MarkAllChanged();  // another part of the buffer is shown
    MarkAllStale();
    auto shift = [&](QelSprite* s) {
        s->lastX = s->x;
        s->lastY = s->y;
        s->x = static_cast<int32_t>(s->x + dx);
        s->y = static_cast<int32_t>(s->y + dy);
    };
    // SetAttachToWindow keeps attachedSprite filled only while exactly one sprite is attached,
    // which saves the scan. With two or more, the marks on the sprites are searched.
    if (buffer->attachedSprite.object) {
        shift(SpriteOf(buffer->attachedSprite));
    } else if (buffer->attachedCount >= 2) {
        for (auto& s : buffer->sprites) {
            if (s->AttachToWindow) shift(s.get());
        }
    }
    return true;
}

bool QelOffScreenBuffer::SetChildVisibleRect(const QelGuider& buffer, const QelRect& rect) {
    return MoveVisibleRect(FindBuffer(buffer), rect);
}

bool QelOffScreenBuffer::SetChildVisibleRect(const QelGuider& buffer, long left, long top, long right, long bottom) {
    return SetChildVisibleRect(buffer, QelRect(left, top, right, bottom));
}

bool QelOffScreenBuffer::SetMainVisibleRect(const QelRect& rect) { return MoveVisibleRect(MainBuf(), rect); }

bool QelOffScreenBuffer::SetMainVisibleRect(long left, long top, long right, long bottom) {
    return SetMainVisibleRect(QelRect(left, top, right, bottom));
}

// An unknown buffer is answered with the main buffer's rectangle, so the result does not tell
// whether the handle was good.
QelRect QelOffScreenBuffer::GetChildVisibleRect(const QelGuider& buffer) const {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? b->visibleRect : MainBuf()->visibleRect;
}

QelRect QelOffScreenBuffer::GetVisibleRect() const { return MainBuf()->visibleRect; }

// The visible rectangle is left as it was; a caller that resizes must set it as well, as
// CreateChild does.
bool QelOffScreenBuffer::SetChildBufferSize(const QelGuider& buffer, long width, long height) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b) return false;
    b->picture.pic.Reset(GetSystemColorType(), width, height);
    MarkAllStale();
    return true;
}

bool QelOffScreenBuffer::SetChildVisible(const QelGuider& buffer, bool flag) {
    OffScrBuf* b = FindBuffer(buffer);
    QelSprite* s = b ? SpriteOf(b->sprite) : nullptr;
    if (!s) return false;
    MarkAllStale();
    s->Show = flag;
    return true;
}

bool QelOffScreenBuffer::SetChildMask(const QelGuider& buffer, bool flag) {
    OffScrBuf* b = FindBuffer(buffer);
    QelSprite* s = b ? SpriteOf(b->sprite) : nullptr;
    if (!s) return false;
    MarkAllStale();
    s->Mask = flag;
    return true;
}

// Takes the child's sprite out and inserts a new one, which InsertSprite puts behind all sprites
// of equal z in the list, the end that hit testing tries first. The sprite gets a new id and
// address, so a handle taken earlier from GetCorrespondingSprite no longer names it.
bool QelOffScreenBuffer::ReplaceChildSprite(OffScrBuf* buffer, bool alwaysOnTop) {
    MarkAllStale();
    QelSprite* old = SpriteOf(buffer->sprite);
    // Read before the removal, which frees the old sprite.
    long x = old->x, y = old->y;
    RemoveSpriteFrom(MainBuf(), buffer->sprite);
    buffer->sprite = InsertSprite(MainBuf(), HandleOf(&buffer->picture), alwaysOnTop ? AlwaysOnTopChildZ : ChildZ);
    QelSprite* s = SpriteOf(buffer->sprite);
    s->x = s->lastX = static_cast<int32_t>(x);
    s->y = s->lastY = static_cast<int32_t>(y);
    s->Child = 1;
    s->AlwaysOnTop = alwaysOnTop;
    buffer->alwaysOnTop = alwaysOnTop;
    return true;
}

bool QelOffScreenBuffer::SetChildAlwaysOnTop(const QelGuider& buffer, bool flag) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b || !b->sprite.object) return false;
    // Nothing to change, so the child keeps its place among its equals; bringing it forward is the
    // job of SetFocus.
    if (b->alwaysOnTop == static_cast<unsigned char>(flag)) return true;
    return ReplaceChildSprite(b, flag);
}

// Reinserts the sprite with the z it already has, so the child moves ahead of others of its own
// kind but does not switch between the normal and the always-on-top level.
bool QelOffScreenBuffer::SetFocus(const QelGuider& buffer) {
    OffScrBuf* b = FindBuffer(buffer);
    if (!b || !b->sprite.object) return false;
    return ReplaceChildSprite(b, b->alwaysOnTop);
}

QelPicBlock* QelOffScreenBuffer::GetChildPicBlockPtr(const QelGuider& buffer) const {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? &b->picture.pic : nullptr;
}

QelPicBlock* QelOffScreenBuffer::GetMainBufferPicBlockPtr() const { return &MainBuf()->picture.pic; }

QelGuider QelOffScreenBuffer::GetCorrespondingSprite(const QelGuider& buffer) const {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? b->sprite : QelGuider();
}

unsigned long QelOffScreenBuffer::GetSpriteNum() const {
    return static_cast<unsigned long>(MainBuf()->sprites.size());
}

unsigned long QelOffScreenBuffer::GetSpriteNum(const QelGuider& buffer) const {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? static_cast<unsigned long>(b->sprites.size()) : 0;
}

// The sprites that show children are counted too, as members of the main buffer.
unsigned long QelOffScreenBuffer::GetTotalSpriteNum() const {
    unsigned long n = 0;
    for (const auto& b : buffers) n += static_cast<unsigned long>(b->sprites.size());
    return n;
}

// ---------------------------------------------------------------- sprites

QelGuider QelOffScreenBuffer::InsertSprite(OffScrBuf* buffer, const QelGuider& picture, long z) {
    auto sprite = std::make_unique<QelSprite>();
    // A z above MaxZ is lowered to it; there is no lower limit here.
    sprite->z = static_cast<int32_t>(std::min(z, MaxZ));
    if (picture.object) {
        // The count is what makes RemovePic refuse the picture while the sprite points into its
        // record. A sprite without a picture is allowed and counts nothing.
        auto* record = static_cast<PicRecord*>(picture.object);
        sprite->pic = &record->pic;
        sprite->source = picture;
        ++record->useCount;
    }
    sprite->id = nextSpriteId++;
    QelSprite* raw = sprite.get();
    // Keeps the list in falling z, with a new sprite after its equals. Into 9, 5, 5, 2 a new 5
    // goes just before the 2. Hit testing walks the list from the back and depends on this order.
    auto at = std::find_if(buffer->sprites.begin(), buffer->sprites.end(),
                           [&](const auto& s) { return s->z < raw->z; });
    buffer->sprites.insert(at, std::move(sprite));
    if (buffer == MainBuf()) {
        // Sprites are mostly created and then placed, shown or given text before anything is
        // composed: only where they are then is stale.
        raw->Unseen = 1;
        // The list holds raw pointers, so a sprite must leave it before it is freed;
        // RemoveSpriteFrom sees to that.
        unseen.push_back(raw);
    } else {
        MarkAllStale();
    }
    return HandleOf(raw);
}

QelGuider QelOffScreenBuffer::CreateSprite(const QelGuider& buffer, const QelGuider& picture, long z) {
    OffScrBuf* b = FindBuffer(buffer);
    return b ? InsertSprite(b, picture, z) : QelGuider();
}

QelGuider QelOffScreenBuffer::CreateSprite(const QelGuider& picture, long z) {
    return InsertSprite(MainBuf(), picture, z);
}

void QelOffScreenBuffer::ReleaseSpritePicture(QelSprite* sprite) {
    if (!sprite->pic || !sprite->source.object) return;
    auto* record = static_cast<PicRecord*>(sprite->source.object);
    // The count has to drop before RemovePic is called, which would otherwise refuse the picture
    // because of this very sprite. An owned picture that another sprite still uses stays.
    if (record->useCount > 0) --record->useCount;
    if (sprite->type == QelSprite::OwnsPicture) {
        // RemovePic nulls the handle it is given, so it gets a copy.
        QelGuider source = sprite->source;
        RemovePic(source);
    }
}

// The single way out for a sprite: each list or table that refers to it is cleared before it is
// freed. The search covers the given buffer only; when the sprite is not there, the result is
// false and the handle stays as it was.
bool QelOffScreenBuffer::RemoveSpriteFrom(OffScrBuf* buffer, QelGuider& sprite) {
    if (!buffer || !sprite.object) return false;
    auto it = std::find_if(buffer->sprites.begin(), buffer->sprites.end(),
                           [&](const auto& s) { return s.get() == sprite.object; });
    if (it == buffer->sprites.end()) return false;
    QelSprite* s = it->get();
    // Must come while the sprite still has its place and picture, because the area it covers is
    // what has to be redrawn.
    NoteSprite(s);
    if (s->Unseen) std::erase(unseen, s);
    ReleaseSpritePicture(s);
    // A removed sprite leaves the attached and nearest bookkeeping too, so no stale handle stays.
    if (s->AttachToWindow) SetAttachToWindow(HandleOf(buffer), sprite, false);
    // Closes the gap so that the used slots stay together at the front. With three in use,
    // removing the first moves the other two down and clears the third slot.
    auto nearestEnd = nearest.begin() + static_cast<ptrdiff_t>(nearestCount);
    auto n = std::find_if(nearest.begin(), nearestEnd, [&](const QelGuider& g) { return g.object == s; });
    if (n != nearestEnd) {
        std::move(n + 1, nearestEnd, n);
        nearest[--nearestCount].Reset();
    }
    // An effect in any buffer may refer to this sprite, so all of them are looked through.
    for (auto& b : buffers) {
        if (b->effectSprite.object == s) b->effectSprite.Reset();
    }
    textRecords.erase(s->id);
    // The sprite is freed here; s must not be used after it.
    buffer->sprites.erase(it);
    sprite.Reset();
    return true;
}

bool QelOffScreenBuffer::RemoveSprite(const QelGuider& buffer, QelGuider& sprite) {
    return RemoveSpriteFrom(FindBuffer(buffer), sprite);
}

bool QelOffScreenBuffer::RemoveSprite(QelGuider& sprite) { return RemoveSpriteFrom(MainBuf(), sprite); }

bool QelOffScreenBuffer::ChangePicBlock(const QelGuider& sprite, const QelGuider& picture) {
    return SwapPicture(sprite, picture, nullptr) != PictureSwap::Refused;
}

// False does not mean that the picture stayed the same: a swap whose whole area was noted also
// returns false. True says that the areas added to changed cover the difference.
bool QelOffScreenBuffer::ChangePicBlockInPlace(const QelGuider& sprite, const QelGuider& picture,
                                               QelAreaList& changed) {
    return SwapPicture(sprite, picture, &changed) == PictureSwap::Narrowed;
}

QelOffScreenBuffer::PictureSwap QelOffScreenBuffer::SwapPicture(const QelGuider& sprite, const QelGuider& picture,
                                                                QelAreaList* changed) {
    QelSprite* s = SpriteOf(sprite);
    // A child's sprite always shows its buffer's picture, by which FindFirstCollisionChild finds
    // the buffer again.
    if (!s || s->Child) return PictureSwap::Refused;
    // The old source and its ownership are kept aside, since they are needed after the sprite has
    // taken the new picture.
    QelGuider oldSource = s->source;
    bool ownedOld = s->type == QelSprite::OwnsPicture;
    if (s->pic && oldSource.object) {
        auto* old = static_cast<PicRecord*>(oldSource.object);
        // The old count drops and the new one rises, so swapping a picture for itself goes from 1
        // to 0 and back to 1 with nothing removed in between.
        if (old->useCount > 0) --old->useCount;
    }
    QelPicBlock* newPic = nullptr;
    if (picture.object) {
        auto* record = static_cast<PicRecord*>(picture.object);
        newPic = &record->pic;
        ++record->useCount;
    }
    // A picture replaced by one of its size changes the frame only where the two differ.
    PictureSwap swap = PictureSwap::Whole;
    pictureChange.Clear();
    // Asked while the sprite still has its old picture, because the two pictures are compared with
    // each other.
    if (InPlaceChange(*s, newPic, pictureChange)) {
        s->ChangePicBlock(newPic);
        for (const QelAreaList::Area& a : pictureChange.Areas()) {
            MarkStale(a.left, a.top, a.right, a.bottom);
            if (changed) changed->Add(a);
        }
        swap = PictureSwap::Narrowed;
    } else {
        // Noted before and after the change, because the two pictures may differ in size and both
        // areas need redrawing.
        NoteSprite(s);
        s->ChangePicBlock(newPic);
        NoteSprite(s);
    }
    // An owned picture goes only once the sprite no longer points at it, and not at all when the
    // same picture was set again.
    if (ownedOld && oldSource.object != picture.object) RemovePic(oldSource);
    s->source = picture;
    // Another picture is no longer the sprite's text (its box stays for the next text).
    if (auto text = textRecords.find(s->id); text != textRecords.end()) text->second.shown = false;
    return swap;
}

bool QelOffScreenBuffer::InPlaceChange(const QelSprite& s, const QelPicBlock* next, QelAreaList& out) {
    // Where a sprite's whole area would not simply be noted, nothing narrower is known either;
    // nor is it for a sprite drawn before its last change (or new), which the frame may show
    // elsewhere or not at all.
    if (!s.pic || !next || s.Child || buffers.size() > 1 || s.Unseen || !s.Show) return false;
    const long w = s.pic->GetWidth(), h = s.pic->GetHeight();
    // Where part of the sprite is stale, the frame may not show its picture there yet.
    if (stale.Overlaps({s.x, s.y, s.x + w - 1, s.y + h - 1})) return false;
    const std::vector<QelPictureDifferences::Area>* differ = differences.Between(*s.pic, *next);
    // Without a list of differences the caller falls back to noting the whole sprite. Nothing has
    // been added to out by then.
    if (!differ) return false;
    for (const QelPictureDifferences::Area& d : *differ) {
        // The differences are in picture coordinates and must be mirrored as the sprite is. In a
        // picture 10 wide, columns 2 to 4 of a reversed sprite appear at 5 to 7, and with the
        // sprite at x 100 the changed area is 105 to 107. Left and right swap roles so that left
        // stays the smaller.
        const long left = s.HReverse ? w - 1 - d.right : d.left, right = s.HReverse ? w - 1 - d.left : d.right;
        const long top = s.VReverse ? h - 1 - d.bottom : d.top, bottom = s.VReverse ? h - 1 - d.top : d.bottom;
        out.Add(s.x + left, s.y + top, s.x + right, s.y + bottom);
    }
    return true;
}

// The buffer handle is ignored, as the sprite handle alone leads to the sprite. The two-handle
// forms of MoveSprite, GetSpriteCoordinate and ReceiveSpriteRect do the same.
bool QelOffScreenBuffer::ChangePicBlock(const QelGuider&, const QelGuider& sprite, const QelGuider& picture) {
    return ChangePicBlock(sprite, picture);
}

bool QelOffScreenBuffer::MoveSprite(const QelGuider& sprite, long x, long y) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    // Noted at the old place and again at the new one: the first uncovers what was behind the
    // sprite, the second draws it where it now stands. KeepLastRect must run before the position
    // changes.
    NoteSprite(s);
    s->KeepLastRect();
    s->x = static_cast<int32_t>(x);
    s->y = static_cast<int32_t>(y);
    NoteSprite(s);
    return true;
}

bool QelOffScreenBuffer::MoveSprite(const QelGuider&, const QelGuider& sprite, long x, long y) {
    return MoveSprite(sprite, x, y);
}

// An unknown sprite gives (0, 0), the same as one that stands there; ReceiveSpriteRect tells the
// two apart.
Point<long> QelOffScreenBuffer::GetSpriteCoordinate(const QelGuider& sprite) const {
    QelSprite* s = SpriteOf(sprite);
    return s ? Point<long>(s->x, s->y) : Point<long>(0, 0);
}

Point<long> QelOffScreenBuffer::GetSpriteCoordinate(const QelGuider&, const QelGuider& sprite) const {
    return GetSpriteCoordinate(sprite);
}

bool QelOffScreenBuffer::ReceiveSpriteRect(const QelGuider& sprite, QelRect* rect) const {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    // With a null rect the call only reports whether the sprite exists.
    if (rect) *rect = s->ReceiveRect();
    return true;
}

bool QelOffScreenBuffer::ReceiveSpriteRect(const QelGuider&, const QelGuider& sprite, QelRect* rect) const {
    return ReceiveSpriteRect(sprite, rect);
}

// Generates the getter and setter of one sprite flag, each also in a form that ignores a buffer
// handle. The getter gives 0xFF for an unknown sprite, which counts as true in a plain test, so
// compare with 0 or 1. The setter notes the area on both sides of the change, as with Show the
// sprite is visible on just one of them. Setting the value a flag already has marks nothing stale.
#define QEL_SPRITE_FLAG(Is, Set, field)                                                                  \
    unsigned char QelOffScreenBuffer::Is(const QelGuider& sprite) const {                               \
        QelSprite* s = SpriteOf(sprite);                                                                \
        return s ? s->field : 0xFF;                                                                     \
    }                                                                                                   \
    unsigned char QelOffScreenBuffer::Is(const QelGuider&, const QelGuider& sprite) const { return Is(sprite); } \
    bool QelOffScreenBuffer::Set(const QelGuider& sprite, bool flag) {                                  \
        QelSprite* s = SpriteOf(sprite);                                                                \
        if (!s) return false;                                                                           \
        const bool changes = s->field != static_cast<unsigned char>(flag);                              \
        if (changes) NoteSprite(s);                                                                     \
        s->field = flag;                                                                                \
        if (changes) NoteSprite(s);                                                                     \
        return true;                                                                                    \
    }                                                                                                   \
    bool QelOffScreenBuffer::Set(const QelGuider&, const QelGuider& sprite, bool flag) { return Set(sprite, flag); }

QEL_SPRITE_FLAG(IsRegionCheck, SetRegionCheck, CheckRegion)
QEL_SPRITE_FLAG(IsColorReverse, SetColorReverse, ColorReverse)
QEL_SPRITE_FLAG(IsSpriteVisible, SetSpriteVisible, Show)
QEL_SPRITE_FLAG(IsMask, SetMask, Mask)
QEL_SPRITE_FLAG(IsHReverse, SetHReverse, HReverse)
QEL_SPRITE_FLAG(IsVReverse, SetVReverse, VReverse)
#undef QEL_SPRITE_FLAG

unsigned char QelOffScreenBuffer::IsAttachToWindow(const QelGuider& sprite) const {
    // Written out instead of generated, because its setter also has to keep the buffer's count of
    // attached sprites.
    QelSprite* s = SpriteOf(sprite);
    return s ? s->AttachToWindow : 0xFF;
}

unsigned char QelOffScreenBuffer::IsAttachToWindow(const QelGuider&, const QelGuider& sprite) const {
    return IsAttachToWindow(sprite);
}

bool QelOffScreenBuffer::SetAttributes(const QelGuider& sprite, bool show, bool mask, bool hReverse, bool vReverse) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    // One pair of notes covers all four flags. Unlike the single setters, it notes the area even
    // when no flag changes.
    NoteSprite(s);
    s->Show = show;
    s->Mask = mask;
    s->HReverse = hReverse;
    s->VReverse = vReverse;
    NoteSprite(s);
    return true;
}

bool QelOffScreenBuffer::SetAttributes(const QelGuider&, const QelGuider& sprite, bool show, bool mask,
                                       bool hReverse, bool vReverse) {
    return SetAttributes(sprite, show, mask, hReverse, vReverse);
}

// Keeps three things in step: the mark on the sprite, the buffer's count, and the handle of the
// sole attached sprite that MoveVisibleRect uses. The sprite must belong to the buffer given,
// since the count and the search are that buffer's own.
bool QelOffScreenBuffer::SetAttachToWindow(const QelGuider& buffer, const QelGuider& sprite, bool flag) {
    OffScrBuf* b = FindBuffer(buffer);
    QelSprite* s = SpriteOf(sprite);
    if (!b || !s) return false;
    // Without this return, attaching a sprite twice would count it twice.
    if (s->AttachToWindow == static_cast<unsigned char>(flag)) return true;
    s->AttachToWindow = flag;
    b->attachedCount += flag ? 1 : -1;
    // The handle is rebuilt from the marks each time. When one of two attached sprites is
    // released, the count falls to 1 and the loop finds the other; at 0, 2 or more the handle
    // stays null.
    b->attachedSprite.Reset();
    if (b->attachedCount == 1) {
        for (auto& other : b->sprites) {
            if (other->AttachToWindow) b->attachedSprite = HandleOf(other.get());
        }
    }
    return true;
}

bool QelOffScreenBuffer::SetAttachToWindow(const QelGuider& sprite, bool flag) {
    return SetAttachToWindow(mainHandle, sprite, flag);
}

QelGuider QelOffScreenBuffer::CreateNearestSprite() {
    // A full table makes no new sprite: the last one is handed out again, so two callers may hold
    // the same handle.
    if (nearestCount == NearestSlots) return nearest[nearestCount - 1];
    QelGuider s = InsertSprite(MainBuf(), QelGuider(), NearestZ);
    nearest[nearestCount++] = s;
    return s;
}

QelGuider QelOffScreenBuffer::CreateNearestSprite(const QelGuider& picture) {
    if (nearestCount == NearestSlots) {
        // The last sprite is reused and shows the new picture, also for whoever received its
        // handle before.
        ChangePicBlock(nearest[nearestCount - 1], picture);
        return nearest[nearestCount - 1];
    }
    QelGuider s = InsertSprite(MainBuf(), picture, NearestZ);
    nearest[nearestCount++] = s;
    return s;
}

bool QelOffScreenBuffer::RemoveNearestSprite(QelGuider& sprite) {
    if (!sprite.object) return false;
    auto end = nearest.begin() + static_cast<ptrdiff_t>(nearestCount);
    // Only sprites in the used part of the table qualify. RemoveSpriteFrom then takes the slot out
    // as well, so nothing is left to tidy here.
    if (std::find(nearest.begin(), end, sprite) == end) return false;
    return RemoveSpriteFrom(MainBuf(), sprite);
}

// ---------------------------------------------------------------- hit testing

Point<long> QelOffScreenBuffer::BufferOrigin(const OffScrBuf* buffer) const {
    // A child's origin is where its sprite stands in the main buffer; the main buffer is the
    // origin itself.
    if (!buffer || buffer == MainBuf()) return {0, 0};
    QelSprite* s = SpriteOf(buffer->sprite);
    return s ? Point<long>(s->x, s->y) : Point<long>(0, 0);
}

unsigned char QelOffScreenBuffer::CheckCollision(const QelGuider& sprite, long x, long y, bool byMask,
                                                 bool anywhere) const {
    QelSprite* s = SpriteOf(sprite);
    // Three answers are possible: 0xFF for an unknown sprite, 1 for a hit and 0 for a miss, which
    // includes hidden sprites and points outside the main window unless anywhere is set.
    if (!s) return 0xFF;
    if (!s->Show) return 0;
    if (!anywhere && !MainBuf()->visibleRect.PtInRect(x, y)) return 0;
    return s->IsHit(x, y, byMask) ? 1 : 0;
}

// Tests one point, the position of the second sprite, against the first sprite; the extent of the
// second plays no part.
bool QelOffScreenBuffer::CheckCollision(const QelGuider& buffer1, const QelGuider& sprite1, const QelGuider& buffer2,
                                        const QelGuider& sprite2, long dx, long dy, bool byMask,
                                        bool anywhere) const {
    QelSprite* s1 = SpriteOf(sprite1);
    QelSprite* s2 = SpriteOf(sprite2);
    if (!s1 || !s2) return false;
    // Within one buffer both positions share the same coordinates, so no conversion is made, and
    // dx, dy and the visible rectangle are not used.
    if (buffer1 == buffer2) return s1->IsHit(s2->x, s2->y, byMask);
    OffScrBuf* b1 = FindBuffer(buffer1);
    Point<long> o1 = BufferOrigin(b1);
    Point<long> o2 = BufferOrigin(FindBuffer(buffer2));
    // Goes from the second buffer to the main buffer and from there into the first. With sprite2
    // at x 5 in a child at 100 and the first child at 80, px is 5 + 100 - 80 = 25, plus dx.
    long px = s2->x + o2.x - o1.x + dx;
    long py = s2->y + o2.y - o1.y + dy;
    if (b1 && !anywhere && !b1->visibleRect.PtInRect(px, py)) return false;
    return s1->IsHit(px, py, byMask);
}

QelGuider QelOffScreenBuffer::FindFirstCollisionSprite(long x, long y, bool byMask, bool anywhere) const {
    if (!anywhere && !MainBuf()->visibleRect.PtInRect(x, y)) return QelGuider();
    const auto& sprites = MainBuf()->sprites;
    // Walked from the back, so the lowest z comes first and, among equals, the one inserted last.
    // Children are passed over; FindFirstCollisionChild handles them.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        QelSprite* s = it->get();
        if (s->Child || !s->Show) continue;
        if (s->IsHit(x, y, byMask)) return HandleOf(s);
    }
    return QelGuider();
}

QelGuider QelOffScreenBuffer::FindFirstCollisionSprite(const QelGuider&, long, long, bool, bool) const {
    return QelGuider();
}

QelGuider QelOffScreenBuffer::FindFirstCollisionChild(long x, long y, bool byMask) const {
    const auto& sprites = MainBuf()->sprites;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        QelSprite* s = it->get();
        // The first child sprite that is hit decides the result: if its buffer is not visible or
        // the point lies outside its visible rectangle, the answer is a null handle and no child
        // further on is tried.
        if (!s->Child || !s->IsHit(x, y, byMask)) continue;
        for (const auto& b : buffers) {
            if (&b->picture.pic == s->pic && b->visible && b->visibleRect.PtInRect(x, y)) return HandleOf(b.get());
        }
        return QelGuider();
    }
    return QelGuider();
}
